#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Names each row of a table test after its `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& row) const
    {
        return row.param.name;
    }
};

namespace testsupport {

// Prints a table row as its name instead of its bytes. Bring it into a test's
// namespace with `using testsupport::PrintTo;` so that googletest finds it.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace testsupport
