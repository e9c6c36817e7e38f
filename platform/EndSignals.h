#pragma once

class QObject;

// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), taken to
// the event loop so that the program ends there, with status 0.
namespace EndSignals {

// From now on they no longer end the process at once; call this before the
// application object, so that one sent during the start is kept too.
void catchNow();
// Ends the process from the event loop when one has arrived, also before
// this call, and also from a modal window's loop: at once, with status 0.
// No handler runs on after it, so nothing is written; the kernel drops the
// single-instance lock, and the window system the windows.
void endProgramWhenCaught(QObject* owner);

} // namespace EndSignals
