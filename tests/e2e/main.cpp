#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The programs the tests start run as in a session without a bus. Where
    // dbus-x11 is installed (mate-screensaver needs it), libdbus would launch
    // a bus of its own for each, which leaves a daemon and a file in the
    // test's home: a bus that cannot be reached keeps it from doing so.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pausenbrotvertauscher-tests");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
