#pragma once

#include "core/show/WordShow.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// Hands out the values a test lines up, and records every range asked for.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> values;
    std::vector<int> ranges;

    int next(int n) override
    {
        ranges.push_back(n);
        if (n <= 0)
            return 0;
        int value = values.empty() ? 0 : values.front();
        if (!values.empty())
            values.pop_front();
        EXPECT_LT(value, n) << "scripted value out of range";
        return value;
    }
};

// Every character is `size` pixels wide, a line is twice the size high; plus 4 for the borders.
inline QSize fakeMeasure(const QString& text, const FontSpec& font)
{
    return {int(text.size()) * font.size + 4, font.size * 2 + 4};
}

} // namespace testsupport
