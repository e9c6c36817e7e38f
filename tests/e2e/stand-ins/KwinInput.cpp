// Input for a headless KWin, which has no devices: a client of its
// fake-input protocol (org_kde_kwin_fake_input) moves the pointer and types
// keys. It prints "ready" once the compositor has it, then reads lines from
// standard input until that ends: "move DX DY", "to X Y" (absolute), "button
// CODE" (a click) and "key CODE" (an evdev key code, pressed and released),
// and answers each with "done" once the compositor has it.
#include "fake-input-client-protocol.h"
// The interface's tables, compiled as C++ here: after the header's extern
// declarations they keep the external linkage they have in C.
#include "fake-input-protocol.c"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

struct Globals {
    org_kde_kwin_fake_input* input = nullptr;
    uint32_t version = 0;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        globals->version = version < 4 ? version : 4;
        globals->input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, globals->version));
    }
}

void removed(void*, wl_registry*, uint32_t) {}

constexpr uint32_t kReleased = 0;
constexpr uint32_t kPressed = 1;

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
    if (!globals.input || globals.version < 4) {
        std::fprintf(stderr, "the compositor has no fake input with keys\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.input, "Pausenbrotvertauscher tests", "input for the tests");
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        int a = 0;
        int b = 0;
        if (std::sscanf(line, "move %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_pointer_motion(globals.input, wl_fixed_from_int(a), wl_fixed_from_int(b));
        } else if (std::sscanf(line, "to %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_pointer_motion_absolute(globals.input, wl_fixed_from_int(a), wl_fixed_from_int(b));
        } else if (std::sscanf(line, "button %d", &a) == 1) {
            org_kde_kwin_fake_input_button(globals.input, uint32_t(a), kPressed);
            org_kde_kwin_fake_input_button(globals.input, uint32_t(a), kReleased);
        } else if (std::sscanf(line, "key %d", &a) == 1) {
            org_kde_kwin_fake_input_keyboard_key(globals.input, uint32_t(a), kPressed);
            org_kde_kwin_fake_input_keyboard_key(globals.input, uint32_t(a), kReleased);
        } else {
            continue;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::printf("done\n");
        std::fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
