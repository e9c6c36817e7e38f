#pragma once

// The signals that ask a program to end (SIGTERM, SIGINT and SIGHUP) end it
// with status 0, at once in every phase: while it starts, loads a list, shows
// words or waits on a box. Only a save under way finishes first (HeldEnd).
namespace EndSignals {

// Call it before anything else of the program runs.
void catchNow();

} // namespace EndSignals
