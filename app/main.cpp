#include "app/Program.h"
#include "core/startup/CommandLine.h"
#include "core/startup/HostWindow.h"
#include "core/startup/PlatformChoice.h"
#include "core/startup/StartMode.h"
#include "platform/DataFolder.h"
#include "platform/EndSignals.h"
#include "platform/HostWindow.h"
#include "platform/SingleInstance.h"
#include "platform/StandardStreams.h"
#include "ui/dialogs/DesktopServices.h"
#include "ui/widgets/HostServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <optional>

namespace {

// The host's window, when a host started the show in one that exists. Any
// other value gets the show of its own, and standard error says why.
std::optional<std::pair<std::uint32_t, QSize>> hostWindow(const QString& value)
{
    const HostWindow::Id id = HostWindow::parse(value);
    QString problem = id.problem;
    if (id.window) {
        if (const std::optional<QSize> size = hostWindowSize(*id.window))
            return std::pair(*id.window, *size);
        problem = QStringLiteral("%1 names no window on this display to draw in").arg(value.trimmed());
    }
    std::fprintf(stderr, "pausenbrotvertauscher: %s=%s: %s; showing in a window of its own\n",
                 HostWindow::EnvironmentVariable, qPrintable(value), qPrintable(problem));
    return std::nullopt;
}

// In a host's window the host owns the screen and decides when the show
// ends: by a signal, or by destroying the window. Another copy may run
// beside it, a preview beside the full screen, and neither blocks the settings.
// Nothing opens on the desktop: failures go to standard error.
int runInHostWindow(QApplication& app, std::uint32_t window, QSize size)
{
    HostServices services;
    Program program(services, dataFolder(), ProgramContext::PicturePhaseMs, Program::Place::HostWindow);
    program.showInHostWindow(window, size);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    keepStandardStreamsOpen();
    QStringList elements;
    for (int i = 1; i < argc; ++i)
        elements.append(QString::fromLocal8Bit(argv[i]));
    const StartMode mode = startModeFor(CommandLine::fromArgv(elements));
    if (mode == StartMode::End)
        return 0;
    // A host, a locker or the user may end any mode at any moment, also
    // while a box waits for an answer.
    EndSignals::catchNow();
    const bool hostNamed = mode == StartMode::ScreenSaver && qEnvironmentVariableIsSet(HostWindow::EnvironmentVariable);
    if (hostNamed) {
        if (const auto id = HostWindow::parse(qEnvironmentVariable(HostWindow::EnvironmentVariable)).window)
            blackenHostWindow(*id);
    }

    // A host's window is an X window, whatever the session.
    if (const QByteArray platform = platformChoice(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"));
        !platform.isEmpty() && !hostNamed)
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pausenbrotvertauscher"));
    QApplication::setQuitOnLastWindowClosed(false);
    EndSignals::endProgramWhenCaught(&app);
    // The program speaks German whatever the session's language, and so do
    // the file dialogs and buttons that Qt draws for it.
    QTranslator platformTexts;
    if (platformTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformTexts);

    if (hostNamed) {
        if (const auto host = hostWindow(qEnvironmentVariable(HostWindow::EnvironmentVariable)))
            return runInHostWindow(app, host->first, host->second);
    }

    SingleInstance instance;
    if (!instance.acquire())
        return 0;
    DesktopServices services;

    if (mode == StartMode::Notice) {
        // Another copy may start while the notice is up: it creates no window.
        instance.release();
        services.showNotice(InstallationNoticeCaption,
                            installationNotice(QCoreApplication::applicationFilePath()));
        return 0;
    }
    Program program(services, dataFolder());
    if (!program.show(mode))
        return 0;
    return app.exec();
}
