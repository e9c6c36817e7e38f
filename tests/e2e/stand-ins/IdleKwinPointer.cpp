// Moves KWin's pointer once by DX DY, as a user's mouse would, through KWin's
// fake input (org_kde_kwin_fake_input), and ends once KWin has it: user
// activity for the idle tests. KWin grants it where its permission checks
// are off (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).
//   usage: idle_kwin_pointer DX DY
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The protocol's interface, as its scanner would write it: only the requests sent here.
const wl_interface* noTypes[2] = {};
const wl_message fakeInputRequests[] = {
    {"authenticate", "ss", noTypes},
    {"pointer_motion", "ff", noTypes},
};
const wl_interface fakeInput = {"org_kde_kwin_fake_input", 1, 2, fakeInputRequests, 0, nullptr};

enum : uint32_t { Authenticate = 0, PointerMotion = 1 };

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, fakeInput.name) == 0)
        *static_cast<wl_proxy**>(data) = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &fakeInput, 1));
}

void removed(void*, wl_registry*, uint32_t) {}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: idle_kwin_pointer DX DY\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_proxy* input = nullptr;
    const wl_registry_listener listener{announced, removed};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &input);
    wl_display_roundtrip(display);
    if (!input) {
        std::fprintf(stderr, "the compositor offers no fake input\n");
        return 1;
    }
    wl_proxy_marshal(input, Authenticate, "idle tests", "user activity");
    wl_proxy_marshal(input, PointerMotion, wl_fixed_from_int(std::atoi(argv[1])), wl_fixed_from_int(std::atoi(argv[2])));
    const bool delivered = wl_display_roundtrip(display) >= 0;
    wl_proxy_destroy(input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return delivered ? 0 : 1;
}
