/*
 * Checks which Qt platform list is chosen from two settings: `wayland;xcb` comes out only where a
 * Wayland display is given and no platform is named; the other rows expect an empty choice.
 */
#include "core/startup/PlatformChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformChoice, WaylandUnderACompositorUnlessTheUserChose)
{
    const struct {
        const char* qpaPlatform;
        const char* waylandDisplay;
        const char* choice;
    } cases[] = {
        {"", "wayland-1", "wayland;xcb"},
        {"", "/run/user/1000/wayland-0", "wayland;xcb"},
        {"xcb", "wayland-1", ""},
        {"offscreen", "wayland-1", ""},
        {"", "", ""},
        {"xcb", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platformChoice(c.qpaPlatform, c.waylandDisplay), QByteArray(c.choice))
            << c.qpaPlatform << " | " << c.waylandDisplay;
}

} // namespace
