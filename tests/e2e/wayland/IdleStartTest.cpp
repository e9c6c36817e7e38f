#include "Desktop.h"
#include "support/CaseName.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PBV_IDLE_WATCHER
#error "PBV_IDLE_WATCHER names GNOME's idle watcher"
#endif
#ifndef PBV_GNOME_SESSION
#error "PBV_GNOME_SESSION names the stand-in for GNOME's session and display manager"
#endif
#ifndef PBV_KWIN_POINTER
#error "PBV_KWIN_POINTER names the pointer mover for KWin"
#endif

// The session's screen saver service, as the autostart entry starts it
// (resources/install/pausenbrotvertauscher-locker), on a headless KDE Plasma
// compositor (KWin, with swayidle) and a headless GNOME one (mutter, with the
// program's own idle watcher), each after one idle second.
namespace {

using testsupport::PrintTo;

const QString kIdleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
// GNOME Shell's own name for its shield, which speaks org.gnome.ScreenSaver.
const QString kScreenShield = QStringLiteral("org.gnome.Shell.ScreenShield");
const QString kShellScreenshot = QStringLiteral("org.gnome.Shell.Screenshot");

// Whether a process lives and is no zombie.
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end > 0 && text.mid(end + 2, 1) != "Z";
}

// The living processes that run this program file.
QList<qint64> processesOf(const QString& file)
{
    const QString program = QFileInfo(file).canonicalFilePath();
    return processesWhere([&](const ProcessEntry& p) { return p.exe() == program && alive(p.pid); });
}

void putProgram(const QString& file)
{
    if (!QFile::copy(QStringLiteral(PBV_PROGRAM), file))
        throw std::runtime_error("cannot copy the program");
    handOver(file, 0755);
}

// A session of its own for each test, as the unprivileged user where the
// test runs as root: a runtime folder and a home, a session bus that the
// test may reach too, and a compositor on it, KWin or mutter.
class IdleSession {
public:
    // GNOME is bare mutter; GNOME Shell brings its shield and lock, which
    // blank after GNOME's idle delay, set here in seconds.
    enum class Desktop { Kde, Gnome, GnomeShell };

    explicit IdleSession(Desktop desktop, int gnomeIdleDelay = 0)
        : desktop_(desktop), runtime_(root_.path() + QStringLiteral("/runtime")), home_(root_.path() + QStringLiteral("/home")),
          folder_(root_.path() + QStringLiteral("/Programm Ordner"))
    {
        ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
        for (const QString& dir : {runtime_, home_, folder_}) {
            QDir().mkpath(dir);
            handOver(dir, 0700);
        }
        handOver(folder_, 0755);
        address_ = startBus(bus_);
        connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, name()));
        if (!connection_->isConnected())
            throw std::runtime_error("cannot reach the session bus");
        if (desktop_ == Desktop::Kde) {
            // The installed KWin carries a file capability that fails here: a copy runs.
            kwin_ = root_.path() + QStringLiteral("/kwin_wayland");
            if (!QFile::copy(QStandardPaths::findExecutable("kwin_wayland"), kwin_))
                throw std::runtime_error("cannot copy kwin_wayland");
            // KWin offers its fake input only to a client whose program it
            // can reach as the session's user, which a build tree in a
            // private folder is not.
            mover_ = root_.path() + QStringLiteral("/idle_kwin_pointer");
            if (!QFile::copy(QStringLiteral(PBV_KWIN_POINTER), mover_))
                throw std::runtime_error("cannot copy the pointer mover");
        }
        if (desktop_ == Desktop::GnomeShell)
            startShellsSession(gnomeIdleDelay);
        startCompositor();
    }

    ~IdleSession()
    {
        connection_.reset();
        QDBusConnection::disconnectFromBus(name());
        stopCompositor();
        endProcess(sessionStandIn_);
        endProcess(systemBus_);
        endProcess(bus_);
    }

    // What the desktop's session needs and this machine lacks; empty where nothing.
    static QString missing(Desktop desktop)
    {
        QStringList tools = desktop == Desktop::Kde     ? QStringList{"kwin_wayland", "swayidle", "dbus-daemon"}
                            : desktop == Desktop::Gnome ? QStringList{"mutter", "dbus-daemon"}
                                                        : QStringList{"gnome-shell", "gsettings", "dbus-daemon"};
        // The session runs as the unprivileged user where the tests run as root.
        if (::geteuid() == 0)
            tools.append("setpriv");
        tools.removeIf([](const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); });
        return tools.join(u' ');
    }

    QString folder() const { return folder_; }
    QString home() const { return home_; }
    QString file(const QString& name) const { return folder_ + u'/' + name; }

    void startCompositor()
    {
        compositor_.setProcessEnvironment(environment());
        compositor_.setProcessChannelMode(QProcess::MergedChannels);
        compositor_.setStandardOutputFile(root_.path() + QStringLiteral("/compositor.log"), QIODevice::Append);
        const QStringList command =
            desktop_ == Desktop::Kde
                ? asUser("env", {"KWIN_WAYLAND_NO_PERMISSION_CHECKS=1", "KWIN_COMPOSE=Q", kwin_, "--virtual", "--width",
                                 "1280", "--height", "720", "--socket", "wayland-idle"})
                : asUser(desktop_ == Desktop::Gnome ? "mutter" : "gnome-shell",
                         {"--headless", "--wayland", "--no-x11", "--wayland-display", "wayland-idle", "--virtual-monitor",
                          "1280x720"});
        compositor_.start(command.front(), command.mid(1));
        if (!compositor_.waitForStarted(10000))
            throw std::runtime_error("the compositor does not start");
        const bool up = waitFor([&] {
            if (compositor_.state() != QProcess::Running || !QFile::exists(runtime_ + QStringLiteral("/wayland-idle")))
                return false;
            if (desktop_ == Desktop::Kde)
                return true;
            return owned(kIdleMonitor) && owned(kRemoteDesktop)
                   && (desktop_ == Desktop::Gnome || (owned(kScreenShield) && owned(kShellScreenshot)));
        });
        if (!up)
            throw std::runtime_error("the compositor does not come up");
        // GNOME Shell starts in its overview, where windows are small
        // pictures, once its start's animation is done; the user leaves it.
        if (desktop_ == Desktop::GnomeShell) {
            waitFor([&] { return overviewActive(); });
            if (!waitFor([&] { return leaveOverview(); }))
                throw std::runtime_error("GNOME Shell stays in its overview");
        }
    }

    void stopCompositor() { endProcess(compositor_); }
    void stopBus() { endProcess(bus_); }

    // What a process of the session's user gets: its runtime folder, home,
    // bus and Wayland display, and the desktop's name.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP",
                                 "XDG_DATA_HOME", "XDG_CONFIG_HOME", "PAUSENBROTVERTAUSCHER_IDLE_SECONDS"})
            env.remove(QString::fromLatin1(name));
        env.insert("XDG_RUNTIME_DIR", runtime_);
        env.insert("HOME", home_);
        env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        env.insert("WAYLAND_DISPLAY", "wayland-idle");
        env.insert("XDG_CURRENT_DESKTOP", desktop_ == Desktop::Kde ? "KDE" : "GNOME");
        if (desktop_ == Desktop::GnomeShell) {
            env.insert("DBUS_SYSTEM_BUS_ADDRESS", systemAddress_);
            env.insert("GSETTINGS_BACKEND", "keyfile");
        }
        return env;
    }

    // Starts the locker starter of the program folder as the autostart entry
    // would, with one idle second, or the idle time the user left as it is.
    std::unique_ptr<QProcess> startLocker(const QString& idleSeconds = QStringLiteral("1"))
    {
        auto locker = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        if (!idleSeconds.isEmpty())
            env.insert("PAUSENBROTVERTAUSCHER_IDLE_SECONDS", idleSeconds);
        locker->setProcessEnvironment(env);
        const QStringList command = asUser(file("pausenbrotvertauscher-locker"), {});
        locker->start(command.front(), command.mid(1));
        if (!locker->waitForStarted(10000))
            throw std::runtime_error("the locker starter does not start");
        return locker;
    }

    // A mouse moved by the user.
    void moveMouse()
    {
        if (desktop_ == Desktop::Kde) {
            QProcess mover;
            mover.setProcessEnvironment(environment());
            const QStringList command = asUser(mover_, {"3", "0"});
            mover.start(command.front(), command.mid(1));
            if (!mover.waitForFinished(kPatienceMs) || mover.exitCode() != 0)
                throw std::runtime_error("KWin does not take the pointer's move: " + mover.readAllStandardError().toStdString());
            return;
        }
        remoteDesktop("NotifyPointerMotionRelative", {3.0, 0.0});
    }

    // A key pressed and let go by the user.
    void pressKey()
    {
        constexpr uint kKeyA = 30; // evdev
        remoteDesktop("NotifyKeyboardKeycode", {kKeyA, true});
        remoteDesktop("NotifyKeyboardKeycode", {kKeyA, false});
    }

    // Input through mutter's remote desktop, whose session lives as long as
    // the connection that made it.
    void remoteDesktop(const QString& method, const QVariantList& arguments)
    {
        if (remoteSession_.isEmpty()) {
            const QDBusReply<QDBusObjectPath> made = connection_->call(QDBusMessage::createMethodCall(
                kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession"));
            if (!made.isValid())
                throw std::runtime_error("no remote desktop session: " + made.error().message().toStdString());
            remoteSession_ = made.value().path();
            const QDBusMessage started = connection_->call(QDBusMessage::createMethodCall(
                kRemoteDesktop, remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session", "Start"));
            if (started.type() == QDBusMessage::ErrorMessage)
                throw std::runtime_error("the remote desktop session does not start: " + started.errorMessage().toStdString());
        }
        QDBusMessage input = QDBusMessage::createMethodCall(kRemoteDesktop, remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session", method);
        input.setArguments(arguments);
        const QDBusMessage taken = connection_->call(input);
        if (taken.type() == QDBusMessage::ErrorMessage)
            throw std::runtime_error("mutter does not take the input: " + taken.errorMessage().toStdString());
    }

    // The session's idle time as GNOME's monitor tells it, in milliseconds.
    qint64 idleMs()
    {
        const QDBusReply<qulonglong> idle = connection_->call(QDBusMessage::createMethodCall(
            kIdleMonitor, "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor", "GetIdletime"));
        return idle.isValid() ? qint64(idle.value()) : -1;
    }

    bool overviewActive()
    {
        QDBusMessage get = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get");
        get << "org.gnome.Shell" << "OverviewActive";
        const QDBusReply<QDBusVariant> active = connection_->call(get);
        return active.isValid() && active.value().variant().toBool();
    }

    bool leaveOverview()
    {
        QDBusMessage set = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Set");
        set << "org.gnome.Shell" << "OverviewActive" << QVariant::fromValue(QDBusVariant(false));
        connection_->call(set);
        return !overviewActive();
    }

    // Whether GNOME Shell's shield is up, as it tells the session.
    bool shieldIsUp()
    {
        const QDBusReply<bool> active = connection_->call(
            QDBusMessage::createMethodCall(kScreenShield, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "GetActive"));
        return active.isValid() && active.value();
    }

    // What GNOME Shell shows, or a null picture where it takes none.
    QImage screenshot()
    {
        // The shell takes pictures for its own tools only, which this connection poses as.
        if (!connection_->interface()->isServiceRegistered(QStringLiteral("org.gnome.Screenshot")))
            connection_->registerService(QStringLiteral("org.gnome.Screenshot"));
        const QString file = runtime_ + QStringLiteral("/shot.png");
        QFile::remove(file);
        QDBusMessage take = QDBusMessage::createMethodCall(kShellScreenshot, "/org/gnome/Shell/Screenshot",
                                                          "org.gnome.Shell.Screenshot", "Screenshot");
        take << false << false << file;
        const QDBusMessage taken = connection_->call(take);
        if (taken.type() != QDBusMessage::ReplyMessage || !taken.arguments().value(0).toBool())
            return {};
        return QImage(file);
    }

private:
    QString name() const { return QStringLiteral("idle-session-%1").arg(quintptr(this)); }

    // A bus of the session's user, open to the test too; its address.
    QString startBus(QProcess& bus)
    {
        const QString address = startOpenBus(bus, root_.path(), true);
        if (address.isEmpty())
            throw std::runtime_error("a bus does not start");
        return address;
    }

    // What GNOME Shell needs besides itself for its shield and lock: the
    // display manager on a system bus, the session's presence, and GNOME's
    // settings: the idle delay, the lock on, at once.
    void startShellsSession(int idleDelay)
    {
        const QString settings = home_ + QStringLiteral("/.config/glib-2.0/settings");
        QDir().mkpath(settings);
        QFile keyfile(settings + QStringLiteral("/keyfile"));
        if (!keyfile.open(QIODevice::WriteOnly)
            || keyfile.write(QStringLiteral("[org/gnome/desktop/session]\nidle-delay=uint32 %1\n\n"
                                            "[org/gnome/desktop/screensaver]\nlock-enabled=true\nlock-delay=uint32 0\n")
                                 .arg(idleDelay)
                                 .toUtf8())
                   < 0)
            throw std::runtime_error("cannot write GNOME's settings");
        keyfile.close();
        for (const QString& dir : {home_ + "/.config", home_ + "/.config/glib-2.0", settings, keyfile.fileName()})
            handOver(dir, 0700);
        systemAddress_ = startBus(systemBus_);
        QProcessEnvironment env = environment();
        sessionStandIn_.setProcessEnvironment(env);
        sessionStandIn_.start(QStringLiteral(PBV_GNOME_SESSION), {QString::number(idleDelay)});
        if (!sessionStandIn_.waitForStarted(10000)
            || !waitFor([&] { return sessionStandIn_.canReadLine() || sessionStandIn_.waitForReadyRead(100); })
            || sessionStandIn_.readLine() != "ready\n")
            throw std::runtime_error("the session's stand-in does not start: " + sessionStandIn_.readAllStandardError().toStdString());
    }

    bool owned(const QString& service) { return connection_->interface()->isServiceRegistered(service); }

    Desktop desktop_;
    QTemporaryDir root_;
    QString runtime_;
    QString home_;
    QString folder_;
    QString kwin_;
    QString mover_;
    QProcess bus_;
    QString address_;
    QProcess systemBus_;
    QString systemAddress_;
    QProcess sessionStandIn_;
    std::unique_ptr<QDBusConnection> connection_;
    QProcess compositor_;
    QString remoteSession_;
};

// A stand-in for the program: it notes each start with its process id in
// a file, then runs until it is ended.
class StandIn {
public:
    explicit StandIn(IdleSession& session) : starts_(session.folder() + QStringLiteral("/starts"))
    {
        const QString program = session.file("pausenbrotvertauscher");
        QFile script(program);
        if (!script.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the stand-in");
        script.write("#!/bin/sh\necho \"$$ $*\" >> '" + QFile::encodeName(starts_) + "'\nexec sleep 86400\n");
        script.close();
        handOver(program, 0755);
        QFile starts(starts_);
        if (!starts.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot make the list of starts");
        starts.close();
        handOver(starts_, 0666);
    }

    ~StandIn()
    {
        for (const qint64 pid : pids())
            ::kill(pid_t(pid), SIGKILL);
    }

    // The process ids of every start so far, and what each was started with.
    QList<qint64> pids() const
    {
        QList<qint64> found;
        for (const QByteArray& line : lines())
            found.append(line.left(line.indexOf(' ')).toLongLong());
        return found;
    }
    QStringList arguments() const
    {
        QStringList found;
        for (const QByteArray& line : lines())
            found.append(QString::fromUtf8(line.mid(line.indexOf(' ') + 1)));
        return found;
    }
    int running() const
    {
        int count = 0;
        for (const qint64 pid : pids())
            count += alive(pid) ? 1 : 0;
        return count;
    }
    // Ends every show that runs, and waits until none does.
    bool endAll()
    {
        for (const qint64 pid : pids())
            ::kill(pid_t(pid), SIGTERM);
        return waitFor([&] { return running() == 0; });
    }

private:
    QList<QByteArray> lines() const
    {
        QFile file(starts_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> found = file.readAll().split('\n');
        found.removeAll(QByteArray());
        return found;
    }
    QString starts_;
};

void putLocker(IdleSession& session)
{
    const QString locker = session.file("pausenbrotvertauscher-locker");
    if (!QFile::copy(QStringLiteral(PBV_SOURCE_DIR "/resources/install/pausenbrotvertauscher-locker"), locker))
        throw std::runtime_error("cannot copy the locker starter");
    handOver(locker, 0755);
    const QString watcher = session.file("pausenbrotvertauscher-idle");
    if (!QFile::copy(QStringLiteral(PBV_IDLE_WATCHER), watcher))
        throw std::runtime_error("cannot copy the idle watcher");
    handOver(watcher, 0755);
}

// Stops a process the test started, and what it runs as.
struct Ender {
    std::unique_ptr<QProcess>& process;
    ~Ender()
    {
        if (process)
            endProcess(*process);
    }
};

// What the idle watcher wrote to its error output so far.
class ErrorOutput {
public:
    explicit ErrorOutput(QProcess& process) : process_(process) {}
    bool waitForLine(const QByteArray& part, int count = 1)
    {
        return waitFor([&] {
            process_.waitForReadyRead(50);
            text_ += process_.readAllStandardError();
            return text_.count(part) >= count;
        });
    }
    std::string text() const { return text_.toStdString(); }

private:
    QProcess& process_;
    QByteArray text_;
};

// A session of one desktop, its locker starter in the program's folder.
template <IdleSession::Desktop desktop>
class IdleTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = IdleSession::missing(desktop); !missing.isEmpty())
            GTEST_SKIP() << "missing here: " << missing.toStdString();
        session = std::make_unique<IdleSession>(desktop);
        putLocker(*session);
    }
    std::unique_ptr<IdleSession> session;
};
using KdeIdleTest = IdleTest<IdleSession::Desktop::Kde>;
using GnomeIdleTest = IdleTest<IdleSession::Desktop::Gnome>;

// Under KDE Plasma the locker starter takes swayidle, whose idle protocol
// KWin has. The show runs in the background: swayidle goes on while it runs
// and, idle once more after the user moved the mouse, starts it again (the
// program itself then ends at once, since one copy runs already).
TEST_F(KdeIdleTest, SwayidleStartsTheShowAfterIdleAndGoesOnWhileItRuns)
{
    StandIn show(*session);
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 1; })) << "no start after an idle second";
    EXPECT_EQ(show.arguments().value(0), "/s");
    ASSERT_TRUE(waitFor([&] { return show.running() == 1; }));
    session->moveMouse();
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 2; })) << "swayidle was held back by the show";
    EXPECT_EQ(show.running(), 2);
}

// The real program, started natively on KWin, takes nothing from the
// user's own idle actions: a further idle client still comes while it runs.
TEST_F(KdeIdleTest, TheRealShowHoldsBackNoOtherIdleAction)
{
    putProgram(session->file("pausenbrotvertauscher"));
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    // The show is a process of the program file, started by swayidle's shell.
    qint64 show = 0;
    ASSERT_TRUE(waitFor([&] { return (show = processesOf(session->file("pausenbrotvertauscher")).value(0)) > 0; }))
        << "no show after an idle second";
    // The user's lock, as a second idle client of the session, with a longer time.
    const QString locked = session->home() + QStringLiteral("/gesperrt");
    auto lock = std::make_unique<QProcess>();
    Ender lockEnder{lock};
    lock->setProcessEnvironment(session->environment());
    const QStringList command = asUser("swayidle", {"-w", "timeout", "2", QStringLiteral("touch '%1'").arg(locked)});
    lock->start(command.front(), command.mid(1));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(locked); })) << "the user's own idle action never came";
    EXPECT_TRUE(alive(show)) << "the show ended before";
    ::kill(pid_t(show), SIGTERM);
    EXPECT_TRUE(waitFor([&] { return !alive(show); }));
}

// On GNOME the locker starter takes the program's idle watcher, also where
// swayidle is installed. It starts the show once the session is idle,
// never a second one while it runs, and one again once it ended.
TEST_F(GnomeIdleTest, WatcherStartsTheShowWhenIdleButNeverTwiceAtOnce)
{
    StandIn show(*session);
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    ErrorOutput said(*locker);
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 1; })) << "no start after an idle second";
    EXPECT_EQ(show.arguments().value(0), "/s");
    ASSERT_TRUE(waitFor([&] { return show.running() == 1; }));
    // Idle once more while the show runs: the watcher says it starts none.
    session->moveMouse();
    ASSERT_TRUE(said.waitForLine("kein zweiter Start")) << said.text();
    EXPECT_EQ(show.pids().size(), 1);
    EXPECT_EQ(show.running(), 1);
    // Ended, the show comes again after the next idle second.
    ASSERT_TRUE(show.endAll());
    session->moveMouse();
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 2; })) << said.text();
    EXPECT_EQ(show.running(), 1);
}

// mutter's monitor gone and back, as when GNOME Shell restarts: the watcher
// waits for it, watches anew and starts the show on the next idle second.
TEST_F(GnomeIdleTest, WatcherWatchesAgainWhenTheMonitorComesBack)
{
    StandIn show(*session);
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    ErrorOutput said(*locker);
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 1; })) << said.text();
    ASSERT_TRUE(show.endAll());
    session->stopCompositor();
    ASSERT_TRUE(said.waitForLine("ist fort")) << said.text();
    session->startCompositor();
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 2; })) << "no start with the monitor back: " << said.text();
    EXPECT_TRUE(locker->state() == QProcess::Running);
}

// The real program, started natively on mutter by the watcher: a move of
// the mouse too small to end the show leaves it running, and the idle second
// that follows starts no second one.
TEST_F(GnomeIdleTest, WatcherStartsTheRealShowNativelyAndNoSecondOne)
{
    const QString program = session->file("pausenbrotvertauscher");
    putProgram(program);
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    ErrorOutput said(*locker);
    qint64 show = 0;
    ASSERT_TRUE(waitFor([&] { return (show = processesOf(program).value(0)) > 0; })) << said.text();
    session->moveMouse();
    ASSERT_TRUE(said.waitForLine("kein zweiter Start")) << said.text();
    EXPECT_EQ(processesOf(program), QList<qint64>{show});
    ::kill(pid_t(show), SIGTERM);
    EXPECT_TRUE(waitFor([&] { return !alive(show); }));
}

// The per-user install on GNOME: the autostart entry's starter and the
// watcher beside it, and the hint that names the watcher, not sway's line.
TEST_F(GnomeIdleTest, InstallOnGnomeStartsTheIdleWatcher)
{
    QProcessEnvironment env = session->environment();
    const CommandResult installed = runCommand(
        "bash", {PBV_SOURCE_DIR "/scripts/install-desktop.sh", "--build-dir", PBV_BINARY_DIR, "--no-build"}, env);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    EXPECT_TRUE(installed.output.contains("On GNOME the autostart entry starts the program's idle watcher"))
        << installed.output.toStdString();
    EXPECT_FALSE(installed.output.contains("exec swayidle")) << installed.output.toStdString();
    const QString folder = session->home() + QStringLiteral("/.local/share/pausenbrotvertauscher");
    const QString exec = entryValueIn(session->home() + QStringLiteral("/.config/autostart/pausenbrotvertauscher-locker.desktop"),
                                      QStringLiteral("Exec"));
    ASSERT_EQ(exec, u'"' + folder + QStringLiteral("/pausenbrotvertauscher-locker\""));
    // The installed program's place taken by the stand-in, the entry's command runs as the session does.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/pausenbrotvertauscher")));
    ASSERT_TRUE(QFile::link(session->file("pausenbrotvertauscher"), folder + QStringLiteral("/pausenbrotvertauscher")));
    StandIn show(*session);
    for (const QString& dir : {session->home(), session->home() + "/.local", session->home() + "/.local/share", folder})
        ::chmod(QFile::encodeName(dir).constData(), 0755);
    auto locker = std::make_unique<QProcess>();
    Ender ender{locker};
    env.insert("PAUSENBROTVERTAUSCHER_IDLE_SECONDS", "1");
    locker->setProcessEnvironment(env);
    const QStringList command = asUser(exec.mid(1, exec.size() - 2), {});
    locker->start(command.front(), command.mid(1));
    ASSERT_TRUE(waitFor([&] { return show.pids().size() >= 1; })) << locker->readAllStandardError().toStdString();
    EXPECT_EQ(show.arguments().value(0), "/s");
}

struct EndCase {
    const char* name;
    bool busGoes; // else SIGTERM
};

class GnomeIdleEndTest : public GnomeIdleTest, public testing::WithParamInterface<EndCase> {};

// The watcher ends with status 0, asked to or with the session's bus, and
// leaves a show that runs alone.
TEST_P(GnomeIdleEndTest, WatcherEndsAndLeavesTheShowRunning)
{
    StandIn show(*session);
    std::unique_ptr<QProcess> locker = session->startLocker();
    Ender ender{locker};
    ASSERT_TRUE(waitFor([&] { return show.running() == 1; }));
    if (GetParam().busGoes)
        session->stopBus();
    else
        ::kill(pid_t(locker->processId()), SIGTERM);
    ASSERT_TRUE(locker->waitForFinished(kPatienceMs)) << "the watcher runs on";
    EXPECT_EQ(locker->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(locker->exitCode(), 0) << locker->readAllStandardError().toStdString();
    EXPECT_EQ(show.running(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GnomeIdleEndTest,
                         testing::Values(EndCase{"Sigterm", false}, EndCase{"BusGoes", true}), CaseName{});

// GNOME Shell as it comes, its delays scaled to seconds: it blanks and locks
// after its idle delay, and the saver's idle time, left as it is, lies past
// that. The watcher starts the show before the blank, where the user sees
// words; the shield comes at GNOME's time all the same, and the show ends
// with it, so that nothing of it runs behind the lock.
TEST(GnomeShieldTest, TheWordsComeBeforeTheShieldAndEndWithIt)
{
    if (const QString missing = IdleSession::missing(IdleSession::Desktop::GnomeShell); !missing.isEmpty())
        GTEST_SKIP() << "missing here: " << missing.toStdString();
    // GNOME Shell locks only where logind's seats are, as on every desktop; a bare container may lack them.
    if (!QFileInfo::exists(QStringLiteral("/run/systemd/seats")))
        GTEST_SKIP() << "no /run/systemd/seats: GNOME Shell would have no lock";
    constexpr int kIdleDelay = 12;
    IdleSession session(IdleSession::Desktop::GnomeShell, kIdleDelay);
    putLocker(session);
    const QString program = session.file("pausenbrotvertauscher");
    putProgram(program);
    session.moveMouse(); // the user's last move, and the input that the show takes
    const QImage desktop = session.screenshot();
    ASSERT_FALSE(desktop.isNull()) << "GNOME Shell takes no screenshot";
    ASSERT_FALSE(showsAWord(desktop, desktop.rect())) << "the desktop itself looks like the show";

    std::unique_ptr<QProcess> locker = session.startLocker(QString());
    Ender ender{locker};
    ErrorOutput said(*locker);
    ASSERT_TRUE(said.waitForLine("Bildschirmabschaltung nach 12 Sekunden")) << said.text();
    EXPECT_TRUE(said.waitForLine("beginnt schon nach 6 Sekunden")) << said.text();
    qint64 show = 0;
    ASSERT_TRUE(waitFor([&] { return (show = processesOf(program).value(0)) > 0; })) << said.text();

    bool wordSeen = false;
    bool endedBefore = false;
    ASSERT_TRUE(waitFor(
        [&] {
            // Looked at before the shield, so that a show that ends with it is not taken for one ended before.
            const bool runs = alive(show);
            if (session.shieldIsUp())
                return true;
            endedBefore = endedBefore || !runs;
            const QImage now = session.screenshot();
            wordSeen = wordSeen || (!now.isNull() && showsAWord(now, now.rect()));
            return false;
        },
        2 * kPatienceMs))
        << "no shield; the show is " << (alive(show) ? "running" : "gone");
    // The show leaves GNOME's idle time alone: the shield comes no earlier,
    // and not held off.
    EXPECT_GE(session.idleMs(), kIdleDelay * 1000);
    EXPECT_TRUE(wordSeen) << "the shield came before any word was seen";
    EXPECT_FALSE(endedBefore) << "the show ended before the shield came";
    EXPECT_TRUE(waitFor([&] { return !alive(show); })) << "the show runs on behind GNOME's shield";
    EXPECT_TRUE(processesOf(program).isEmpty());
    // Locked, a key brings the unlock prompt and the shield stays; unlocked, it would fall at once.
    session.pressKey();
    EXPECT_FALSE(waitFor([&] { return !session.shieldIsUp(); }, 3000)) << "GNOME did not lock";
}

// The desktop's own settings as its tools and files hold them: GNOME's
// Screen Blank through gsettings, which a stand-in answers here, and KDE's
// screen locker in kscreenlockerrc. Where they come at the chosen time, the
// show starts a minute before, and the idle service says so.
TEST(IdleBeforeTheDesktopsBlank, GnomesScreenBlankIsReadAndTold)
{
    QTemporaryDir bin;
    QFile gsettings(bin.filePath("gsettings"));
    ASSERT_TRUE(gsettings.open(QIODevice::WriteOnly));
    gsettings.write("#!/bin/sh\n[ \"$*\" = 'get org.gnome.desktop.session idle-delay' ] && echo 'uint32 300'\n");
    gsettings.close();
    gsettings.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", bin.path() + u':' + env.value("PATH"));
    QProcess watcher;
    watcher.setProcessEnvironment(env);
    watcher.start(PBV_IDLE_WATCHER, {"300", "/bin/true"});
    QByteArray said;
    const bool told = waitFor([&] {
        watcher.waitForReadyRead(100);
        said += watcher.readAllStandardError();
        return said.contains('\n') || watcher.state() == QProcess::NotRunning;
    });
    watcher.terminate();
    watcher.waitForFinished(kPatienceMs);
    EXPECT_TRUE(told);
    EXPECT_TRUE(said.startsWith("pausenbrotvertauscher-idle: Die Ruhezeit von 300 Sekunden reicht bis an GNOMEs "
                                "Bildschirmabschaltung nach 300 Sekunden"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("beginnt schon nach 240 Sekunden")) << said.toStdString();
}

TEST(IdleBeforeTheDesktopsBlank, KdesScreenLockerIsReadForSwayidle)
{
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    const CommandResult byDefault = runCommand(PBV_IDLE_WATCHER, {"--start-seconds", "300"}, env);
    EXPECT_EQ(byDefault.exitCode, 0);
    EXPECT_TRUE(byDefault.output.endsWith("\n240\n")) << byDefault.output.toStdString();
    QFile locker(config.filePath("kscreenlockerrc"));
    ASSERT_TRUE(locker.open(QIODevice::WriteOnly));
    locker.write("[Daemon]\nTimeout=15\n");
    locker.close();
    const CommandResult longer = runCommand(PBV_IDLE_WATCHER, {"--start-seconds", "300"}, env);
    EXPECT_EQ(longer.exitCode, 0);
    EXPECT_EQ(longer.output, "300\n");
}

struct SecondsCase {
    const char* name;
    const char* seconds;
};

class IdleLockerTest : public testing::TestWithParam<SecondsCase> {};

// An idle time that is no whole number of seconds is refused in German
// before any service starts.
TEST_P(IdleLockerTest, RefusesAnIdleTimeThatIsNoNumberOfSeconds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WAYLAND_DISPLAY", "wayland-nirgends");
    env.insert("XDG_CURRENT_DESKTOP", "GNOME");
    env.insert("PAUSENBROTVERTAUSCHER_IDLE_SECONDS", QString::fromUtf8(GetParam().seconds));
    const CommandResult result = runCommand("sh", {PBV_SOURCE_DIR "/resources/install/pausenbrotvertauscher-locker"}, env);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "pausenbrotvertauscher: PAUSENBROTVERTAUSCHER_IDLE_SECONDS ist keine Zahl von Sekunden: "
                                 + QByteArray(GetParam().seconds) + '\n');
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleLockerTest,
                         testing::Values(SecondsCase{"Zero", "0"}, SecondsCase{"LeadingZero", "030"},
                                         SecondsCase{"Word", "fünf"}, SecondsCase{"Unit", "5s"},
                                         SecondsCase{"Negative", "-1"}, SecondsCase{"Fraction", "1.5"},
                                         SecondsCase{"Blank", " 5"}),
                         CaseName{});

} // namespace
