// The desktop's own blank or lock announces itself on the session bus; the
// show on the screens then ends by itself, so that nothing of it runs behind
// the lock. GNOME Shell announces as org.gnome.Shell.ScreenShield, and through
// the relay org.gnome.ScreenSaver where that runs; KDE Plasma's session
// serves org.freedesktop.ScreenSaver, which a headless KWin does not run: a
// stand-in on a bus of the test's own answers for both.
#include "Desktop.h"
#include "support/CaseName.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

struct LockCase {
    const char* name;
    const char* service;
    const char* interface;
    const char* path;
};

class DesktopLockTest : public testing::TestWithParam<LockCase> {
protected:
    void SetUp() override
    {
        XServer::require(Monitors::One);
        address = startOpenBus(bus, dir.path());
        ASSERT_FALSE(address.isEmpty()) << "the session bus does not start";
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop-lock"));
        bus.terminate();
        if (!bus.waitForFinished(5000))
            bus.kill();
    }

    QTemporaryDir dir;
    QProcess bus;
    QString address;
    ProgramRun run;
};

TEST_P(DesktopLockTest, ActiveChangedEndsTheShow)
{
    QDBusConnection desktop = QDBusConnection::connectToBus(address, QStringLiteral("desktop-lock"));
    ASSERT_TRUE(desktop.isConnected());
    ASSERT_TRUE(desktop.registerService(QString::fromLatin1(GetParam().service)));
    run.setEnvironment("DBUS_SESSION_BUS_ADDRESS", address);
    xdotool({"mousemove", "640", "512"});
    run.start({"/s"});
    ASSERT_TRUE(waitFor([&] { return !run.running() || showIsUp(); })) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();

    // Said again until the program, which listens once it shows, has heard it.
    const auto announce = [&](bool active) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(GetParam().path),
                                                         QString::fromLatin1(GetParam().interface),
                                                         QStringLiteral("ActiveChanged"));
        signal << active;
        desktop.send(signal);
    };
    announce(false); // the blank going away is no reason to end
    ASSERT_TRUE(run.running()) << run.endReport();
    EXPECT_TRUE(waitFor([&] {
        announce(true);
        return !run.running();
    })) << "the show runs on behind the desktop's lock";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_FALSE(showIsUp());
}

INSTANTIATE_TEST_SUITE_P(
    , DesktopLockTest,
    testing::Values(
        LockCase{"GnomeShell", "org.gnome.Shell.ScreenShield", "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
        LockCase{"GnomeRelay", "org.gnome.ScreenSaver", "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
        LockCase{"KdePlasma", "org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver", "/ScreenSaver"},
        LockCase{"KdePlasmaLongPath", "org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver",
                 "/org/freedesktop/ScreenSaver"}),
    CaseName{});

} // namespace
