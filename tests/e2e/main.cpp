#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A session bus that every user of the tests may reach, as a desktop session
// has one. Without a bus, libdbus launches one for each program where dbus-x11
// is installed (mate-screensaver needs it), which leaves a daemon and a file
// in the test's home; with a bus that cannot be reached, Qt's programs now and
// then miss their first paint under a window manager.
const char* const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir busDir;
    QProcess bus;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && busDir.isValid()) {
        QFile config(busDir.filePath("session.conf"));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(kBusConfig);
            config.close();
            bus.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--nopidfile", "--print-address=1"});
            if (bus.waitForStarted(30000) && bus.waitForReadyRead(30000))
                qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
        }
    }
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Asked to end, the bus takes its socket with it.
    bus.terminate();
    if (!bus.waitForFinished(5000))
        bus.kill();
    return status;
}
