#include "platform/EndSignals.h"

#include "core/text/HeldEnd.h"

#include <csignal>
#include <initializer_list>

namespace {

void onSignal(int)
{
    // Not through the event loop: a long load or a modal box's loop would
    // keep it waiting, and a handler returned to might go on and write.
    HeldEnd::request();
}

} // namespace

namespace EndSignals {

void catchNow()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace EndSignals
