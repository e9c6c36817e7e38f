#pragma once

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

// RUN_ALL_TESTS, where a run of no case fails: a filter that names no test
// would pass having tested nothing.
inline int runTests()
{
    const int status = RUN_ALL_TESTS();
    if (status == 0 && !GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "No test ran: the filter \"%s\" names none.\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return status;
}

} // namespace testsupport
