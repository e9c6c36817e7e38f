#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a table test after its `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& row) const
    {
        return row.param.name;
    }
};
