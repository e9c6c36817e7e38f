/*
 * Checks how HostWindow::parse reads a window number from text, in decimal or in hexadecimal with
 * a 0x prefix. The result holds either a window or the text of a problem, and each row checks that
 * exactly one of them is there.
 */
#include "core/startup/HostWindow.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::PrintTo;

struct IdCase {
    std::string name;
    QString value;
    std::optional<std::uint32_t> window;
};

class HostWindowIdTest : public testing::TestWithParam<IdCase> {};

TEST_P(HostWindowIdTest, ReadsHexOrDecimalAndRefusesTheRest)
{
    const HostWindow::Id id = HostWindow::parse(GetParam().value);
    EXPECT_EQ(id.window, GetParam().window);
    EXPECT_EQ(id.problem.isEmpty(), id.window.has_value()) << id.problem.toStdString();
}

// Blanks are dropped around the number but not inside it, and even a plus sign is refused. The
// largest number is 0xffffffff; 0x100000000 needs 33 bits and must not be cut to its low 32. The
// last row holds full-width digits, which Unicode counts as digits but the parser must not.
INSTANTIATE_TEST_SUITE_P(
    , HostWindowIdTest,
    testing::Values(IdCase{"Hex", "0x3a00007", 0x3a00007}, IdCase{"HexUpperCase", "0X3A00007", 0x3a00007},
                    IdCase{"Decimal", "60817415", 60817415}, IdCase{"SurroundingBlanks", " 0x2a\n", 0x2a},
                    IdCase{"LargestId", "0xffffffff", 0xffffffffu}, IdCase{"Empty", "", std::nullopt},
                    IdCase{"Zero", "0", std::nullopt}, IdCase{"HexZero", "0x0", std::nullopt},
                    IdCase{"PrefixOnly", "0x", std::nullopt}, IdCase{"Negative", "-5", std::nullopt},
                    IdCase{"Plus", "+5", std::nullopt}, IdCase{"BlankInside", "0x 2a", std::nullopt},
                    IdCase{"HexDigitsWithoutPrefix", "3a00007", std::nullopt},
                    IdCase{"BadHexDigit", "0x1g", std::nullopt}, IdCase{"Word", "Fenster", std::nullopt},
                    IdCase{"AboveThirtyTwoBits", "0x100000000", std::nullopt},
                    IdCase{"FarTooLong", "999999999999999999999999", std::nullopt},
                    IdCase{"FullWidthDigits", QStringLiteral("\uFF11\uFF12"), std::nullopt}),
    CaseName());

} // namespace
