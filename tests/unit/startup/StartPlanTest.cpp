/*
 * Checks startPlanFor, which makes a StartPlan from the arguments and a StartEnvironment: the
 * mode, a host's window, the Qt platform to ask for, and the session and folders to carry along.
 * The environment is handed in as a value, built by x11() or wayland() and extended by hosted().
 * The large table covers how these decisions depend on each other, and the single tests at the end
 * cover the values carried over and the address of the session bus.
 */
#include "core/startup/StartPlan.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// What a plan decides beyond the mode, which StartModeTest covers.
struct PlanCase {
    const char* name;
    QStringList arguments;
    StartEnvironment environment;
    StartMode mode;
    // Says that the show runs for a host, even where the host's window cannot be used: the garbage
    // and zero rows have this set and hostWindow empty.
    bool forHost;
    std::optional<std::uint32_t> hostWindow;
    // Only whether there is a problem text is compared, not its wording; the text is printed when
    // the check fails.
    bool hostWindowProblem;
    // Empty where the plan asks for no platform: without a Wayland display, where the user has set
    // a platform, for a host's window, and where the mode is End.
    QByteArray qpaPlatform;
    // Tells of the session and not of the platform, so it stays true for a host's X window under
    // Wayland and for a user who asks for xcb. A plan that ends has it false even there, as the
    // row PreviewEnds shows.
    bool waylandSession;
};

StartEnvironment x11()
{
    StartEnvironment e;
    e.display = QStringLiteral(":0");
    return e;
}

// An X display is set here as well, so a plan that took DISPLAY as the sign of an X11 session
// would fail the Wayland rows. What makes the session a Wayland one is waylandDisplay.
StartEnvironment wayland(const char* qpaPlatform = "")
{
    StartEnvironment e;
    e.display = QStringLiteral(":1");
    e.waylandDisplay = QStringLiteral("wayland-1");
    e.qpaPlatform = qpaPlatform;
    return e;
}

// Takes the environment by value and returns it, so it can be put around either maker. A window
// set to an empty text still counts as named: the row HostWindowEmpty expects a host and a
// problem, while plain x11() gives neither.
StartEnvironment hosted(StartEnvironment e, const char* window)
{
    e.hostWindow = QString::fromLatin1(window);
    return e;
}

class StartPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(StartPlanTest, DecidesTheStartFromArgumentsAndEnvironment)
{
    const PlanCase& c = GetParam();
    const StartPlan plan = startPlanFor(c.arguments, c.environment);
    EXPECT_EQ(plan.mode, c.mode);
    EXPECT_EQ(plan.forHost, c.forHost);
    EXPECT_EQ(plan.hostWindow, c.hostWindow);
    EXPECT_EQ(!plan.hostWindowProblem.isEmpty(), c.hostWindowProblem) << qPrintable(plan.hostWindowProblem);
    EXPECT_EQ(plan.qpaPlatform, c.qpaPlatform);
    EXPECT_EQ(plan.waylandSession, c.waylandSession);
}

// After the environment each row lists mode, forHost, hostWindow, hostWindowProblem, qpaPlatform
// and waylandSession. The option --window-id and its number count as a pair, with one dash or two,
// before or after the mode. The pair alone means the show, and beside it only a single /s is
// accepted: /s --window-id 0x10 gives ScreenSaver with window 0x10, while a second /s or a /c
// gives End.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartPlanTest,
    testing::Values(
        PlanCase{"ShowOnX11", {"/s"}, x11(), StartMode::ScreenSaver, false, {}, false, "", false},
        PlanCase{"ShowOnWayland", {"/s"}, wayland(), StartMode::ScreenSaver, false, {}, false, "wayland;xcb", true},
        PlanCase{"UsersPlatformStays", {"/s"}, wayland("xcb"), StartMode::ScreenSaver, false, {}, false, "", true},
        PlanCase{"SettingsOnWayland", {"/c"}, wayland(), StartMode::Settings, false, {}, false, "wayland;xcb", true},
        PlanCase{"NoticeOnWayland", {}, wayland(), StartMode::Notice, false, {}, false, "wayland;xcb", true},
        PlanCase{"HostWindowHex", {"/s"}, hosted(x11(), "0x3a00007"), StartMode::ScreenSaver, true, 0x3a00007u, false, "", false},
        PlanCase{"HostWindowDecimal", {"/s"}, hosted(x11(), " 1234 "), StartMode::ScreenSaver, true, 1234u, false, "", false},
        // A host's window is an X window, whatever the session.
        PlanCase{"HostWindowUnderWayland", {"/s"}, hosted(wayland(), "0x10"), StartMode::ScreenSaver, true, 0x10u, false, "", true},
        // Named but unusable: the show has a window of its own, still on X11.
        PlanCase{"HostWindowGarbage", {"/s"}, hosted(wayland(), "window"), StartMode::ScreenSaver, true, {}, true, "", true},
        PlanCase{"HostWindowZero", {"/s"}, hosted(x11(), "0"), StartMode::ScreenSaver, true, {}, true, "", false},
        PlanCase{"HostWindowEmpty", {"/s"}, hosted(x11(), ""), StartMode::ScreenSaver, true, {}, true, "", false},
        // Only the show draws in a host's window.
        PlanCase{"HostWindowInSettings", {"/c"}, hosted(wayland(), "0x10"), StartMode::Settings, false, {}, false, "wayland;xcb", true},
        PlanCase{"HostWindowInHidden", {"/x"}, hosted(x11(), "0x10"), StartMode::Hidden, false, {}, false, "", false},
        // A settings program's preview names its pane on the command line, as
        // XScreenSaver's does: "COMMAND --window-id ID" with the command's "/s".
        PlanCase{"WindowIdAfterShow", {"/s", "--window-id", "0x400D5F"}, x11(), StartMode::ScreenSaver, true, 0x400D5Fu, false, "", false},
        PlanCase{"WindowIdBeforeShow", {"--window-id", "0x10", "/s"}, x11(), StartMode::ScreenSaver, true, 0x10u, false, "", false},
        PlanCase{"WindowIdAlone", {"--window-id", "4197727"}, x11(), StartMode::ScreenSaver, true, 4197727u, false, "", false},
        PlanCase{"WindowIdOneDash", {"/s", "-window-id", "0x10"}, wayland(), StartMode::ScreenSaver, true, 0x10u, false, "", true},
        // The command line's window goes before the environment's.
        PlanCase{"WindowIdOverEnvironment", {"/s", "--window-id", "0x20"}, hosted(x11(), "0x10"), StartMode::ScreenSaver, true, 0x20u, false, "", false},
        PlanCase{"WindowIdGarbage", {"/s", "--window-id", "Fenster"}, x11(), StartMode::ScreenSaver, true, {}, true, "", false},
        PlanCase{"WindowIdZero", {"--window-id", "0"}, x11(), StartMode::ScreenSaver, true, {}, true, "", false},
        // "--root": the environment's window, or the screens as "/s" has them.
        PlanCase{"RootInHost", {"--root"}, hosted(x11(), "0x10"), StartMode::ScreenSaver, true, 0x10u, false, "", false},
        PlanCase{"RootOneDashWithShow", {"/s", "-root"}, hosted(x11(), "0x10"), StartMode::ScreenSaver, true, 0x10u, false, "", false},
        PlanCase{"RootAlone", {"--root"}, wayland(), StartMode::ScreenSaver, false, {}, false, "wayland;xcb", true},
        // Any other pair, the preview request of another system among them,
        // ends at once, before Qt starts.
        PlanCase{"PreviewEnds", {"/p", "1234"}, hosted(wayland(), "0x10"), StartMode::End, false, {}, false, "", false},
        PlanCase{"WindowIdWithSettings", {"/c", "--window-id", "0x10"}, x11(), StartMode::End, false, {}, false, "", false},
        PlanCase{"WindowIdWithTwoMore", {"/s", "/s", "--window-id", "0x10"}, x11(), StartMode::End, false, {}, false, "", false},
        PlanCase{"WindowIdTwice", {"--window-id", "0x10", "--window-id", "0x20"}, x11(), StartMode::End, false, {}, false, "", false},
        PlanCase{"RootWithTwoMore", {"--root", "/s", "x"}, x11(), StartMode::End, false, {}, false, "", false},
        // Without its number it is an argument as any other: one, which shows nothing.
        PlanCase{"WindowIdWithoutNumber", {"--window-id"}, x11(), StartMode::Hidden, false, {}, false, "", false},
        PlanCase{"WindowIdWithoutNumberAndShow", {"/s", "--window-id"}, x11(), StartMode::End, false, {}, false, "", false}),
    CaseName{});

TEST(StartPlan, CarriesTheSessionAndTheUsersFolders)
{
    StartEnvironment e = wayland();
    e.runtimeDir = QStringLiteral("/run/user/1000");
    e.dataHome = QStringLiteral("/home/u/data");
    e.home = QStringLiteral("/home/u");
    const StartPlan plan = startPlanFor({QStringLiteral("/s")}, e);
    // Both displays must arrive, not just the one that decided the platform. The folders are
    // passed on as given too: /home/u/data gets no separator and no program name here.
    EXPECT_EQ(plan.session.display, e.display);
    EXPECT_EQ(plan.session.waylandDisplay, e.waylandDisplay);
    EXPECT_EQ(plan.session.runtimeDir, e.runtimeDir);
    EXPECT_EQ(plan.dataHome, e.dataHome);
    EXPECT_EQ(plan.home, e.home);
}

TEST(StartPlan, NeverHasASessionBusStartedForIt)
{
    StartEnvironment e = x11();
    // Where the environment names no session bus, the plan supplies an address itself. Where one
    // is named, the plan's address is empty, so that it does not take the place of the user's bus.
    EXPECT_EQ(startPlanFor({QStringLiteral("/s")}, e).sessionBusAddress, "unix:runtime=yes");
    e.sessionBusNamed = true;
    EXPECT_EQ(startPlanFor({QStringLiteral("/s")}, e).sessionBusAddress, "");
}

} // namespace
