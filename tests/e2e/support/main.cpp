#include "SessionBus.h"
#include "support/RunTests.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without a bus, libdbus launches one for each program where dbus-x11 is
    // installed (mate-screensaver needs it), which leaves a daemon and a file
    // in the test's home; with a bus that cannot be reached, Qt's programs now
    // and then miss their first paint under a window manager.
    QTemporaryDir busDir;
    QProcess bus;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && busDir.isValid()) {
        QFile config(busDir.filePath("session.conf"));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(kOpenSessionBusConfig);
            config.close();
            bus.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--nopidfile", "--print-address=1"});
            if (bus.waitForStarted(30000) && bus.waitForReadyRead(30000))
                qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
        }
    }
    testing::InitGoogleTest(&argc, argv);
    const int status = testsupport::runTests();
    // Asked to end, the bus takes its socket with it.
    bus.terminate();
    if (!bus.waitForFinished(5000))
        bus.kill();
    return status;
}
