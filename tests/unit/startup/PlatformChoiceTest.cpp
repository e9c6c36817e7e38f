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

TEST(PlatformChoice, PointerOnlyFromEventsUnderACompositor)
{
    const struct {
        const char* platformName;
        const char* waylandDisplay;
        bool onlyFromEvents;
    } cases[] = {
        {"wayland", "wayland-1", true},
        {"wayland-egl", "wayland-1", true},
        {"xcb", "wayland-1", true}, // XWayland
        {"xcb", "", false},
        {"offscreen", "wayland-1", false},
        {"offscreen", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pointerOnlyFromEvents(QString::fromLatin1(c.platformName), c.waylandDisplay), c.onlyFromEvents)
            << c.platformName << " | " << c.waylandDisplay;
        EXPECT_EQ(onXWayland(QString::fromLatin1(c.platformName), c.waylandDisplay),
                  c.onlyFromEvents && QByteArray(c.platformName) == "xcb")
            << c.platformName << " | " << c.waylandDisplay;
    }
}

} // namespace
