/*
 * Checks the way from a command line to a start mode in three separate tables. Arguments come
 * either from one raw string, which has to be split, or from a ready argv list, whose elements are
 * only stripped of quotes. The resulting list is what the mode is decided from. Each row runs as a
 * test of its own.
 */
#include "app/startup/CommandLine.h"
#include "app/startup/StartMode.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

struct SplitCase {
    // Serves as the test's name suffix through CaseName, so it must be unique in its table and
    // hold only letters, digits and underscores.
    const char* name;
    QString raw;
    QStringList expected;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsLikeTheWindowsStartup)
{
    EXPECT_EQ(CommandLine::split(GetParam().raw), GetParam().expected);
}

// The first word is the program and is dropped. Quotes vanish but shield the blanks between them:
// `"a b"c d` gives `a bc` and `d`. An empty pair yields no argument of its own, so `"" /s` gives
// just `/s`. Control characters separate as blanks do, except NUL, which ends the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(
        SplitCase{"NoArguments", "prog.scr", {}},
        SplitCase{"SettingsWithWindow", "prog.scr /c:1234", {"/c:1234"}},
        SplitCase{"PreviewIsTwo", "prog.scr /p 1234", {"/p", "1234"}},
        SplitCase{"QuotedSaver", "prog.scr \"/s\"", {"/s"}},
        SplitCase{"QuotedProgramName", "\"C:\\Program Files\\p.scr\" /s", {"/s"}},
        SplitCase{"QuotesJoin", "prog a\"\"b", {"ab"}},
        SplitCase{"QuotedBlanksStay", "prog \"a b\"c d", {"a bc", "d"}},
        SplitCase{"LeadingEmptyPairSkipped", "prog \"\"/s", {"/s"}},
        SplitCase{"EmptyPairThenBlankSkipped", "prog \"\" /s", {"/s"}},
        SplitCase{"UnterminatedQuoteRunsToEnd", "prog \"/s x", {"/s x"}},
        SplitCase{"TabsAndControlsSeparate", QStringLiteral("prog\t/s\x01/c\x1fx"), {"/s", "/c", "x"}},
        SplitCase{"LoneQuoteAtEndIsEmpty", "prog /s \"\"\"", {"/s"}},
        SplitCase{"TrailingEmptyPair", "prog /s \"\"", {"/s"}},
        SplitCase{"OnlyBlanks", "prog    ", {}},
        SplitCase{"NulEndsLine", QStringLiteral("prog /s") + QChar(0) + QStringLiteral(" /c"), {"/s"}}),
    CaseName{});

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

// A blank inside an element does not split it, unlike in the raw line. The first element that is
// empty once its quotes are gone ends the list: `/s`, ``, `x` gives `/s` alone, and a leading `""`
// leaves nothing.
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

// The first character is not looked at, so `xs` counts like `/s`, and whatever follows the second
// is ignored. S is taken in either case but c only in lower case: `/C` ends up Hidden, as does a
// lone `/`, which has no second character.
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
                    ModeCase{"Preview", {"/p", "1234"}, StartMode::End}),
    CaseName{});

} // namespace
