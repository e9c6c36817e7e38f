#include "app/Program.h"
#include "core/startup/CommandLine.h"
#include "core/startup/StartPlan.h"
#include "core/text/SaveJournal.h"
#include "platform/DataFolder.h"
#include "platform/EndSignals.h"
#include "platform/HostWindow.h"
#include "platform/SingleInstance.h"
#include "platform/StandardStreams.h"
#include "ui/dialogs/DesktopServices.h"
#include "ui/widgets/HostServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The host's window, when the one the host named exists. Otherwise the show
// gets a window of its own, and standard error says why.
std::optional<ForeignWindow> hostWindow(const StartPlan& plan)
{
    QString problem = plan.hostWindowProblem;
    if (plan.hostWindow) {
        if (const std::optional<ForeignWindow> window = findForeignWindow(*plan.hostWindow))
            return window;
        problem = QStringLiteral("%1 names no window on this display to draw in").arg(plan.hostWindowValue.trimmed());
    }
    const char* separator = plan.hostWindowNamedBy.startsWith(u'-') ? " " : "=";
    std::fprintf(stderr, "pausenbrotvertauscher: %s%s%s: %s; showing in a window of its own\n",
                 qPrintable(plan.hostWindowNamedBy), separator, qPrintable(plan.hostWindowValue), qPrintable(problem));
    return std::nullopt;
}

// The folder of the program's files. A list saved in place keeps its old
// content meanwhile beside it, or else there, or else in the user's own folder.
QString filesFolder(const StartPlan& plan)
{
    const QString folder = dataFolder(plan.dataHome, plan.home);
    SaveJournal::setSpareFolders({folder, userDataFolder(plan.dataHome, plan.home)});
    return folder;
}

// In a host's window the host owns the screen and decides when the show
// ends: by a signal, or by destroying the window. Another copy may run
// beside it, a preview beside the full screen, and neither blocks the settings.
// Nothing opens on the desktop: failures go to standard error.
int runInHostWindow(QApplication& app, const StartPlan& plan, ForeignWindow host)
{
    HostServices services;
    Program program(services, filesFolder(plan), host);
    program.show(StartMode::ScreenSaver);
    return app.exec();
}

// Everything that the program owns, its windows, files and lock, is gone
// when this returns.
int run(QApplication& app, const StartPlan& plan, WindowSystem windowSystem)
{
    SingleInstance instance(plan.session);
    if (!instance.acquire())
        return 0;
    DesktopServices services;

    if (plan.mode == StartMode::Notice) {
        // Another copy may start while the notice is up: it creates no window.
        instance.release();
        services.showNotice(InstallationNoticeCaption,
                            installationNotice(QCoreApplication::applicationFilePath()));
        return 0;
    }
    Program program(services, filesFolder(plan), ProgramContext::PicturePhaseMs, windowSystem);
    if (!program.show(plan.mode))
        return 0;
    // On the screens, the show gives way to the desktop's own blank or lock.
    if (plan.mode == StartMode::ScreenSaver)
        program.giveWayToTheDesktopsLock();
    return app.exec();
}

// Before anything else of the program's own: a host may end it the moment
// it has started it.
[[maybe_unused]] const bool endSignalsCaught = (EndSignals::catchNow(), true);

} // namespace

int main(int argc, char* argv[])
{
    keepStandardStreamsOpen();
    QStringList elements;
    for (int i = 1; i < argc; ++i)
        elements.append(QString::fromLocal8Bit(argv[i]));
    const StartPlan plan = startPlanFor(CommandLine::fromArgv(elements), StartEnvironment::ofThisProcess());
    if (plan.mode == StartMode::End)
        return 0;
    if (plan.mode == StartMode::Help || plan.mode == StartMode::Version) {
        const QString text = plan.mode == StartMode::Help ? usageText() : versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (plan.hostWindow)
        blackenHostWindow(*plan.hostWindow);
    if (!plan.qpaPlatform.isEmpty())
        qputenv("QT_QPA_PLATFORM", plan.qpaPlatform);
    if (!plan.sessionBusAddress.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", plan.sessionBusAddress);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pausenbrotvertauscher"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The program speaks German whatever the session's language, and so do
    // the file dialogs and buttons that Qt draws for it.
    QTranslator platformTexts;
    if (platformTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformTexts);

    const WindowSystem windowSystem = windowSystemFor(QGuiApplication::platformName(), plan.waylandSession);
    const std::optional<ForeignWindow> host = plan.forHost ? hostWindow(plan) : std::nullopt;
    const int status = host ? runInHostWindow(app, plan, *host) : run(app, plan, windowSystem);
    // Qt's Wayland client (6.4) may wait for good on its reading thread
    // while it disconnects: the process would outlive the show it ended.
    // Everything of the program is gone by now, and a compositor drops a
    // client's windows when its connection closes.
    if (windowSystem == WindowSystem::Wayland) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
