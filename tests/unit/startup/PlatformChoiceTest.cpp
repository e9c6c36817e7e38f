/*
 * Checks two decisions about the display: which Qt platform to ask for before the start, and which
 * window system the program has, judged from the platform's name and the session.
 */
#include "core/startup/PlatformChoice.h"
#include "core/startup/StartPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformChoice, WaylandUnderACompositorUnlessTheUserChose)
{
    // Qt tries the names of such a list in order, so xcb is the fallback where wayland does not
    // load. An empty choice asks for nothing. The Wayland display may be a bare name or the full
    // path of a socket.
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

TEST(PlatformChoice, TheDisplayTellsWhatTheShowLearnsOfThePointer)
{
    // X11: the show may ask where the pointer is; otherwise only events in
    // its own windows tell, and natively the start cursor is not known.
    const struct {
        // Only for xcb does the session make a difference here: XWayland inside a Wayland session,
        // X11 outside. offscreen counts as X11 in both.
        const char* platformName;
        bool waylandSession;
        WindowSystem windowSystem;
    } cases[] = {
        {"wayland", true, WindowSystem::Wayland},
        {"wayland-egl", true, WindowSystem::Wayland},
        {"xcb", true, WindowSystem::XWayland},
        {"xcb", false, WindowSystem::X11},
        {"offscreen", true, WindowSystem::X11},
        {"offscreen", false, WindowSystem::X11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowSystemFor(QString::fromLatin1(c.platformName), c.waylandSession), c.windowSystem)
            << c.platformName << " | " << c.waylandSession;
}

} // namespace
