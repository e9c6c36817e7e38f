/*
 * Table-driven checks of two steps that turn a command line into a start decision:
 * CommandLine::fromArgv cleans the raw elements, and startModeFor picks a StartMode from a list of
 * arguments. The two are tested apart, so the mode rows hold ready lists that do not pass through
 * fromArgv first. Each row runs as a test of its own.
 */
#include "core/startup/CommandLine.h"
#include "core/startup/StartMode.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

struct ArgvCase {
    const char* name;
    QStringList argv;
    QStringList expected;
};

class ArgvTest : public testing::TestWithParam<ArgvCase> {};

TEST_P(ArgvTest, TakesEachElementWhole)
{
    EXPECT_EQ(CommandLine::fromArgv(GetParam().argv), GetParam().expected);
}

// Quotes are dropped wherever they stand, and a blank between them stays: a"b c"d gives the one
// element ab cd. The list ends at the first element that is empty after that, so an element of two
// quotes in front of /s leaves nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgvTest,
    testing::Values(ArgvCase{"Plain", {"/s"}, {"/s"}},
                    ArgvCase{"QuotesRemoved", {"\"/s\""}, {"/s"}},
                    ArgvCase{"QuotedStretchesJoin", {"a\"b c\"d"}, {"ab cd"}},
                    ArgvCase{"BlankInsideElementStays", {"/s x"}, {"/s x"}},
                    ArgvCase{"TwoElements", {"/p", "1234"}, {"/p", "1234"}},
                    ArgvCase{"EmptyElementStopsCount", {"/s", "", "x"}, {"/s"}},
                    ArgvCase{"OnlyQuotesIsEmpty", {"\"\"", "/s"}, {}}),
    CaseName{});

struct ModeCase {
    const char* name;
    QStringList arguments;
    StartMode expected;
};

class StartModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(StartModeTest, DecidesBySecondCharacter)
{
    EXPECT_EQ(startModeFor(GetParam().arguments), GetParam().expected);
}

// The first character does not matter, so xs counts as s. S is taken in both cases but C only as a
// small letter. A lone / has no second character and gives Hidden, while two arguments give End
// even where the first is --help.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartModeTest,
    testing::Values(ModeCase{"None", {}, StartMode::Notice},
                    ModeCase{"SlashLowerS", {"/s"}, StartMode::ScreenSaver},
                    ModeCase{"SlashUpperS", {"/S"}, StartMode::ScreenSaver},
                    ModeCase{"DashS", {"-s"}, StartMode::ScreenSaver},
                    ModeCase{"SX", {"/sx"}, StartMode::ScreenSaver},
                    ModeCase{"XS", {"xs"}, StartMode::ScreenSaver},
                    ModeCase{"SlashC", {"/c"}, StartMode::Settings},
                    ModeCase{"DashC", {"-c"}, StartMode::Settings},
                    ModeCase{"CWithWindow", {"/c:1234"}, StartMode::Settings},
                    ModeCase{"UpperCIsNoMode", {"/C"}, StartMode::Hidden},
                    ModeCase{"OneCharacter", {"/"}, StartMode::Hidden},
                    ModeCase{"OtherCharacter", {"/x"}, StartMode::Hidden},
                    ModeCase{"Preview", {"/p", "1234"}, StartMode::End},
                    ModeCase{"Help", {"--help"}, StartMode::Help},
                    ModeCase{"Version", {"--version"}, StartMode::Version},
                    // Only these two words: anything else keeps the rule of the second character.
                    ModeCase{"HelpWithMore", {"--help", "/s"}, StartMode::End},
                    ModeCase{"HelpCapitalised", {"--Help"}, StartMode::Hidden},
                    ModeCase{"HelpOneDash", {"-help"}, StartMode::Hidden}),
    CaseName{});

} // namespace
