#pragma once

#include <functional>

class QObject;

// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), taken to
// the event loop so that the program ends there, cleanly and with status 0.
namespace EndSignals {

// From now on they no longer end the process at once; call this before the
// application object, so that one sent during the start is kept too.
void catchNow();
// Calls `end` from the event loop when one has arrived, also before this call.
void whenCaught(QObject* owner, std::function<void()> end);

} // namespace EndSignals
