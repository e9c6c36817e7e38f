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
    bool catchEndSignals;
    bool forHost;
    std::optional<std::uint32_t> hostWindow;
    bool hostWindowProblem;
    QByteArray qpaPlatform;
    bool waylandSession;
};

StartEnvironment x11()
{
    StartEnvironment e;
    e.display = QStringLiteral(":0");
    return e;
}

StartEnvironment wayland(const char* qpaPlatform = "")
{
    StartEnvironment e;
    e.display = QStringLiteral(":1");
    e.waylandDisplay = QStringLiteral("wayland-1");
    e.qpaPlatform = qpaPlatform;
    return e;
}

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
    EXPECT_EQ(plan.catchEndSignals, c.catchEndSignals);
    EXPECT_EQ(plan.forHost, c.forHost);
    EXPECT_EQ(plan.hostWindow, c.hostWindow);
    EXPECT_EQ(!plan.hostWindowProblem.isEmpty(), c.hostWindowProblem) << qPrintable(plan.hostWindowProblem);
    EXPECT_EQ(plan.qpaPlatform, c.qpaPlatform);
    EXPECT_EQ(plan.waylandSession, c.waylandSession);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartPlanTest,
    testing::Values(
        PlanCase{"ShowOnX11", {"/s"}, x11(), true, false, {}, false, "", false},
        PlanCase{"ShowOnWayland", {"/s"}, wayland(), true, false, {}, false, "wayland;xcb", true},
        PlanCase{"UsersPlatformStays", {"/s"}, wayland("xcb"), true, false, {}, false, "", true},
        PlanCase{"SettingsOnWayland", {"/c"}, wayland(), true, false, {}, false, "wayland;xcb", true},
        PlanCase{"NoticeOnWayland", {}, wayland(), true, false, {}, false, "wayland;xcb", true},
        PlanCase{"HostWindowHex", {"/s"}, hosted(x11(), "0x3a00007"), true, true, 0x3a00007u, false, "", false},
        PlanCase{"HostWindowDecimal", {"/s"}, hosted(x11(), " 1234 "), true, true, 1234u, false, "", false},
        // A host's window is an X window, whatever the session.
        PlanCase{"HostWindowUnderWayland", {"/s"}, hosted(wayland(), "0x10"), true, true, 0x10u, false, "", true},
        // Named but unusable: the show has a window of its own, still on X11.
        PlanCase{"HostWindowGarbage", {"/s"}, hosted(wayland(), "window"), true, true, {}, true, "", true},
        PlanCase{"HostWindowZero", {"/s"}, hosted(x11(), "0"), true, true, {}, true, "", false},
        PlanCase{"HostWindowEmpty", {"/s"}, hosted(x11(), ""), true, true, {}, true, "", false},
        // Only the show draws in a host's window.
        PlanCase{"HostWindowInSettings", {"/c"}, hosted(wayland(), "0x10"), true, false, {}, false, "wayland;xcb", true},
        PlanCase{"HostWindowInHidden", {"/x"}, hosted(x11(), "0x10"), true, false, {}, false, "", false},
        // The preview request ends at once, before Qt or a signal handler.
        PlanCase{"PreviewEnds", {"/p", "1234"}, hosted(wayland(), "0x10"), false, false, {}, false, "", false}),
    CaseName{});

TEST(StartPlan, CarriesTheSessionAndTheUsersFolders)
{
    StartEnvironment e = wayland();
    e.runtimeDir = QStringLiteral("/run/user/1000");
    e.dataHome = QStringLiteral("/home/u/data");
    e.home = QStringLiteral("/home/u");
    const StartPlan plan = startPlanFor({QStringLiteral("/s")}, e);
    EXPECT_EQ(plan.session.display, e.display);
    EXPECT_EQ(plan.session.waylandDisplay, e.waylandDisplay);
    EXPECT_EQ(plan.session.runtimeDir, e.runtimeDir);
    EXPECT_EQ(plan.dataHome, e.dataHome);
    EXPECT_EQ(plan.home, e.home);
}

} // namespace
