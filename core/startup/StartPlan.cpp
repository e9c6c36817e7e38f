#include "core/startup/StartPlan.h"

#include "core/startup/HostWindow.h"
#include "core/startup/PlatformChoice.h"

#include <QFile>

StartEnvironment StartEnvironment::ofThisProcess()
{
    StartEnvironment environment;
    if (qEnvironmentVariableIsSet(HostWindow::EnvironmentVariable))
        environment.hostWindow = qEnvironmentVariable(HostWindow::EnvironmentVariable);
    environment.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    environment.display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    // Paths are the file system's bytes, not text in the session's language.
    environment.waylandDisplay = QFile::decodeName(qgetenv("WAYLAND_DISPLAY"));
    environment.runtimeDir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    environment.dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    environment.home = QFile::decodeName(qgetenv("HOME"));
    return environment;
}

StartPlan startPlanFor(const QStringList& arguments, const StartEnvironment& environment)
{
    StartPlan plan;
    plan.mode = startModeFor(arguments);
    if (plan.mode == StartMode::End)
        return plan;
    plan.catchEndSignals = true;
    plan.forHost = plan.mode == StartMode::ScreenSaver && environment.hostWindow.has_value();
    if (plan.forHost) {
        plan.hostWindowValue = *environment.hostWindow;
        const HostWindow::Id id = HostWindow::parse(plan.hostWindowValue);
        plan.hostWindow = id.window;
        plan.hostWindowProblem = id.problem;
    } else {
        plan.qpaPlatform = platformChoice(environment.qpaPlatform, QFile::encodeName(environment.waylandDisplay));
    }
    plan.waylandSession = !environment.waylandDisplay.isEmpty();
    plan.session = {environment.display, environment.waylandDisplay, environment.runtimeDir};
    plan.dataHome = environment.dataHome;
    plan.home = environment.home;
    return plan;
}

WindowSystem windowSystemFor(const QString& platformName, bool waylandSession)
{
    if (platformName.startsWith(u"wayland"))
        return WindowSystem::Wayland;
    if (platformName == u"xcb" && waylandSession)
        return WindowSystem::XWayland;
    return WindowSystem::X11;
}
