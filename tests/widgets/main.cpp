/*
 * Runs the widget tests under one QApplication, offscreen by default.
 */
#include "support/RunTests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Widget tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor reads QT_QPA_PLATFORM, so the default must be set before it.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return testsupport::runTests();
}
