/*
 * Gathers the environment into one object, then works out a StartPlan from it and the arguments
 * without changing anything outside the result. The mode comes first, then whether a host's window
 * is drawn in, and that settles whether a Qt platform is asked for. windowSystemFor belongs to a
 * later step, as it needs the name of the platform Qt has chosen.
 */
#include "core/startup/StartPlan.h"

#include "core/startup/CommandLine.h"
#include "core/startup/HostWindow.h"
#include "core/startup/PlatformChoice.h"

#include <QFile>

StartEnvironment StartEnvironment::ofThisProcess()
{
    StartEnvironment environment;
    // Set but empty still counts as set: a screen saver start is then one for a host, and
    // HostWindow::parse reports the empty value as a problem.
    if (qEnvironmentVariableIsSet(HostWindow::EnvironmentVariable))
        environment.hostWindow = qEnvironmentVariable(HostWindow::EnvironmentVariable);
    environment.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    environment.display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    // Paths are the file system's bytes, not text in the session's language.
    environment.waylandDisplay = QFile::decodeName(qgetenv("WAYLAND_DISPLAY"));
    environment.runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    environment.dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    environment.home = QFile::decodeName(qgetenv("HOME"));
    environment.sessionBusNamed = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    return environment;
}

StartPlan startPlanFor(const QStringList& arguments, const StartEnvironment& environment)
{
    StartPlan plan;
    // Asked before startModeFor, which would answer End to any two arguments, host arguments among
    // them.
    const std::optional<CommandLine::HostArguments> host = CommandLine::hostArguments(arguments);
    plan.mode = host ? StartMode::ScreenSaver : startModeFor(arguments);
    // These three leave with only the mode filled in; Notice goes on and gets the session and
    // folders as well.
    if (plan.mode == StartMode::End || plan.mode == StartMode::Help || plan.mode == StartMode::Version)
        return plan;
    // A window named on the command line goes before the environment's, as
    // for XScreenSaver's own savers.
    if (host && host->windowId) {
        plan.forHost = true;
        plan.hostWindowNamedBy = QStringLiteral("--window-id");
        plan.hostWindowValue = *host->windowId;
    } else if (plan.mode == StartMode::ScreenSaver && environment.hostWindow) {
        plan.forHost = true;
        plan.hostWindowNamedBy = QString::fromLatin1(HostWindow::EnvironmentVariable);
        plan.hostWindowValue = *environment.hostWindow;
    }
    if (plan.forHost) {
        // An id that does not parse leaves forHost true and hostWindow empty, so the flag alone
        // does not prove that there is a window.
        const HostWindow::Id id = HostWindow::parse(plan.hostWindowValue);
        plan.hostWindow = id.window;
        plan.hostWindowProblem = id.problem;
    } else {
        // Skipped for a host, whose window is an X11 one, since platformChoice may answer with
        // Wayland first.
        plan.qpaPlatform = platformChoice(environment.qpaPlatform, QFile::encodeName(environment.waylandDisplay));
    }
    plan.waylandSession = !environment.waylandDisplay.isEmpty();
    plan.session = {environment.display, environment.waylandDisplay, environment.runtimeDir};
    plan.dataHome = environment.dataHome;
    plan.home = environment.home;
    // The bus in the runtime folder where there is one, and never one started for the program.
    if (!environment.sessionBusNamed)
        plan.sessionBusAddress = "unix:runtime=yes";
    return plan;
}

WindowSystem windowSystemFor(const QString& platformName, bool waylandSession)
{
    // A prefix, because Qt has several Wayland platform names, such as "wayland-egl".
    if (platformName.startsWith(u"wayland"))
        return WindowSystem::Wayland;
    if (platformName == u"xcb" && waylandSession)
        return WindowSystem::XWayland;
    // Takes every other name too, such as "offscreen", even in a Wayland session.
    return WindowSystem::X11;
}
