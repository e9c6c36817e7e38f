// A pointer for a compositor that has none, as a headless one: a client
// learns of pointer motion only where the seat has a pointer. It creates a
// virtual pointer (wlr-virtual-pointer-unstable-v1), prints "ready" once the
// compositor has it, and moves it by "move DX DY" lines on standard input
// until that ends.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The protocol's interfaces, as its scanner would write them: only what
// the requests sent here need.
const wl_interface* noTypes[8] = {};
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},        {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},        {"axis", "uuf", noTypes},
    {"frame", "", noTypes},            {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes},      {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface virtualPointer = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &virtualPointer};
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface pointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};

enum : uint32_t { Motion = 0, Frame = 4 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, pointerManager.name) == 0)
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &pointerManager, 1));
}

void removed(void*, wl_registry*, uint32_t) {}

uint32_t nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    const wl_registry_listener listener{announced, removed};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "the compositor has no virtual pointers\n");
        return 1;
    }
    auto* pointer = wl_proxy_marshal_constructor(globals.manager, 0, &virtualPointer, globals.seat, nullptr);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    int dx = 0;
    int dy = 0;
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::sscanf(line, "move %d %d", &dx, &dy) != 2)
            continue;
        wl_proxy_marshal(pointer, Motion, nowMs(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
        wl_proxy_marshal(pointer, Frame);
        wl_display_roundtrip(display);
        std::printf("moved\n");
        std::fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
