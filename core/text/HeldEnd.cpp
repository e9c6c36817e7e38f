#include "core/text/HeldEnd.h"

#include <atomic>
#include <cstdlib>

namespace HeldEnd {
namespace {

// The saves under way, and in the top bit a request that waits for them: one
// word, so that a request and the end of the last save cannot miss each other.
constexpr unsigned Requested = 1u << 31;
std::atomic<unsigned> state{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

[[noreturn]] void endNow()
{
    // No handler runs on after this, so nothing more is written; the kernel
    // closes the files and the window system's connection.
    std::_Exit(0);
}

} // namespace

void request()
{
    unsigned now = state.load();
    for (;;) {
        if ((now & ~Requested) == 0)
            endNow();
        if (state.compare_exchange_weak(now, now | Requested))
            return;
    }
}

WhileSaving::WhileSaving()
{
    state.fetch_add(1);
}

WhileSaving::~WhileSaving()
{
    if (state.fetch_sub(1) - 1 == Requested)
        endNow();
}

} // namespace HeldEnd
