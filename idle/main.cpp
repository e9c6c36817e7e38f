// pausenbrotvertauscher-idle SECONDS PROGRAM [ARGUMENT...]: runs the program
// each time the GNOME session has been idle for that long, never a second
// one while it still runs. The session's screen saver service on GNOME,
// where no idle protocol reaches Wayland clients; ends on SIGTERM, SIGINT and
// SIGHUP and with the session bus, and leaves a running show alone. Where
// GNOME blanks at that time or earlier, it starts the show before.
// pausenbrotvertauscher-idle --start-seconds SECONDS: prints the time to use
// on KDE Plasma, before its screen locker, for the starter's swayidle.
// The edits of the user's files for pausenbrotvertauscher-desktop: UserFiles.h.
#include "core/idle/DesktopBlank.h"
#include "idle/IdleWatcher.h"
#include "idle/UserFiles.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A signal handler may only write: its number waits in the pipe for the loop.
int pipeEnds[2] = {-1, -1};

void onSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

bool catchSignals()
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

void warn(const QString& text)
{
    std::fprintf(stderr, "pausenbrotvertauscher-idle: %s\n", text.toLocal8Bit().constData());
}

// GNOME's Screen Blank time, as its settings tool tells it; empty where it cannot.
std::optional<quint64> gnomeBlank()
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {"get", "org.gnome.desktop.session", "idle-delay"});
    if (!gsettings.waitForFinished(5000) || gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0)
        return std::nullopt;
    return DesktopBlank::fromGSettings(gsettings.readAllStandardOutput());
}

// KDE's screen locker time, from the user's settings or its default.
std::optional<quint64> kdeLock()
{
    QString config = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!config.startsWith(u'/'))
        config = QDir::homePath() + QStringLiteral("/.config");
    QFile file(config + QStringLiteral("/kscreenlockerrc"));
    return DesktopBlank::fromKScreenLocker(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

} // namespace

int main(int argc, char** argv)
{
    // A short edit of files, which a signal may end as it would any command.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    if (const std::optional<int> code = runUserFiles(arguments))
        return *code;
    // Before the application object, so that a signal during the start is kept.
    if (!catchSignals()) {
        std::perror("pausenbrotvertauscher-idle");
        return 1;
    }
    QCoreApplication app(argc, argv);
    if (app.arguments().size() == 3 && app.arguments().at(1) == u"--start-seconds") {
        const std::optional<IdleCommand> chosen = IdleCommand::parse({app.arguments().at(2), QStringLiteral("-")});
        if (!chosen)
            return 2;
        const DesktopBlank::Start start = DesktopBlank::startFor(chosen->idleMs / 1000, kdeLock(), QStringLiteral("KDE Plasma"));
        if (!start.warning.isEmpty())
            warn(start.warning);
        std::printf("%llu\n", static_cast<unsigned long long>(start.seconds));
        return 0;
    }
    std::optional<IdleCommand> command = IdleCommand::parse(app.arguments().mid(1));
    if (!command) {
        std::fputs("Aufruf: pausenbrotvertauscher-idle SEKUNDEN PROGRAMM [ARGUMENT...]\n"
                   "Startet das Programm, sobald die GNOME-Sitzung so viele Sekunden (1 bis 86400) geruht hat,\n"
                   "und kein zweites, solange es noch läuft.\n",
                   stderr);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "pausenbrotvertauscher-idle: keine Verbindung zum Sitzungsbus: %s\n",
                     bus.lastError().message().toLocal8Bit().constData());
        return 1;
    }
    const DesktopBlank::Start start = DesktopBlank::startFor(command->idleMs / 1000, gnomeBlank(), QStringLiteral("GNOME"));
    if (!start.warning.isEmpty())
        warn(start.warning);
    command->idleMs = start.seconds * 1000;
    IdleWatcher watcher(bus, *command);
    QSocketNotifier notifier(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&watcher] {
        char byte = 0;
        while (::read(pipeEnds[0], &byte, 1) == 1) {
            if (byte != SIGCHLD) {
                QCoreApplication::exit(0);
                continue;
            }
            pid_t pid = 0;
            while ((pid = ::waitpid(-1, nullptr, WNOHANG)) > 0)
                watcher.childEnded(pid);
        }
    });
    watcher.start();
    return app.exec();
}
