/*
 * Parses GoogleTest's flags, then exits with runTests' result.
 */
#include "support/RunTests.h"

int main(int argc, char** argv)
{
    // Must precede any test run; removes recognised flags from argv.
    testing::InitGoogleTest(&argc, argv);
    return testsupport::runTests();
}
