#pragma once

// A request to end the process, as a signal brings it, ends it at once with
// status 0, unless files are being saved: then it waits until they are whole,
// so that an end never leaves a save half done. Lock-free, for signal handlers
// on any thread.
namespace HeldEnd {

// Ends the process now, or when the saving under way is done. Safe in a
// signal handler.
void request();

// While one lives, a request waits; the last to go carries it out. Nest freely.
class WhileSaving {
public:
    WhileSaving();
    ~WhileSaving();
    WhileSaving(const WhileSaving&) = delete;
    WhileSaving& operator=(const WhileSaving&) = delete;
};

} // namespace HeldEnd
