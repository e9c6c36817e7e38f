/*
 * Drives a WordShow tick by tick with scripted random numbers and a fake text measure, so that
 * each word, size, place and stay can be worked out by hand. A tick either counts down or brings a
 * new word, and in both cases compares the pointer with its start to decide whether to close.
 * Draws for a new word come in a fixed order: countdown, then a random face or size if switched
 * on, then the word, then x and y. Scripted values must follow that order. The rest covers hosted
 * shows, colours, keys and the real random source.
 */
#include "core/show/WordShow.h"
#include "support/CaseName.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

using testsupport::fakeMeasure;
using testsupport::PrintTo;
using testsupport::ScriptedRandom;

const QSize kScreen{1280, 1024};
const QPoint kStart{100, 100};

// A show on its own with a known pointer start, 10-point text and the first paint already done.
// The expected numbers below rest on the fake measure: a label is length * size + 4 wide and 2 *
// size + 4 high, so Abschiedswinker is 15 * 10 + 4 = 154 by 24.
class WordShowTest : public testing::Test {
protected:
    WordShowTest() : show(random, fakeMeasure)
    {
        show.setStartCursor(kStart);
        show.setLabelFont({"Verdana", 10, 0, 0, 0xFFFFFF});
        show.setWords({"Abschiedswinker", "Beipackzettelleser"});
        show.paintStartsShow();
    }

    WordShow::TickResult tick(QPoint mouse = kStart) { return show.tick(mouse, kScreen); }

    // Must stay declared before show, whose constructor is given it; members are built in order of
    // declaration.
    ScriptedRandom random;
    WordShow show;
};

class CountdownTest : public WordShowTest, public testing::WithParamInterface<int> {};

// The countdown is the draw plus 5, and the next word comes on the tick after it has run out. A
// draw of 3 gives a countdown of 8 and a stay of 9 ticks. The count starts at 1 because the tick
// that showed the word belongs to its stay.
TEST_P(CountdownTest, WordStaysCountdownPlusOneTicks)
{
    const int draw = GetParam();
    random.values = {draw};
    ASSERT_TRUE(tick().newWord);
    EXPECT_EQ(show.countdown(), draw + 5);
    int ticks = 1;
    while (!tick().newWord)
        ++ticks;
    EXPECT_EQ(ticks, draw + 5 + 1);
    EXPECT_EQ(random.ranges.front(), 7);
}

INSTANTIATE_TEST_SUITE_P(Draws, CountdownTest, testing::Range(0, 7));

// The four values are used up in order: countdown 3, word 1, x 7, y 9. The place ranges are what
// the label leaves free: 1280 - 184 = 1096 across and 1024 - 24 = 1000 down.
TEST_F(WordShowTest, FirstTickShowsAWordAndEachDrawUsesItsRange)
{
    random.values = {3, 1, 7, 9};
    const auto result = tick();
    EXPECT_TRUE(result.newWord);
    EXPECT_FALSE(result.close);
    const auto& label = show.label();
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.text, "Beipackzettelleser");
    EXPECT_EQ(label.geometry, QRect(7, 9, 18 * 10 + 4, 24));
    EXPECT_EQ(random.ranges, (std::vector<int>{7, 2, 1280 - 184, 1024 - 24}));
    EXPECT_TRUE(show.started());
}

// The size is 15 plus a draw below 42, so the draws 0 and 41 give both ends.
TEST_F(WordShowTest, RandomSizeRunsFrom15To56)
{
    show.setRandomOptions(false, true);
    random.values = {0, 0};
    tick();
    EXPECT_EQ(show.label().font.size, 15);
    while (!tick().newWord) {
    }
    // Set while the first word is still showing: counting down draws nothing, so the 41 waits for
    // the next word.
    random.values = {0, 41};
    while (!tick().newWord) {
    }
    EXPECT_EQ(random.ranges[1], 42);
    EXPECT_EQ(show.label().font.size, 56);
}

TEST_F(WordShowTest, RandomFontDrawsFromTheFontList)
{
    show.setFontList({"DejaVu Sans", "Liberation Serif", "Liberation Mono"});
    show.setRandomOptions(true, false);
    random.values = {0, 2};
    tick();
    EXPECT_EQ(random.ranges[1], 3);
    EXPECT_EQ(show.label().font.name, "Liberation Mono");
}

// With an empty list there is nothing to draw from; the show must go on with its own font and
// still react to the mouse.
TEST_F(WordShowTest, RandomFontWithoutAnyTrueTypeFontKeepsTheFont)
{
    show.setRandomOptions(true, false);
    EXPECT_TRUE(tick().newWord);
    EXPECT_EQ(show.label().font.name, "Verdana");
    EXPECT_TRUE(show.label().visible);
    EXPECT_TRUE(tick({kStart.x() + 6, kStart.y()}).close);
}

struct MouseCase {
    const char* name;
    QPoint offset;
    bool closes;
};

class MouseTest : public WordShowTest, public testing::WithParamInterface<MouseCase> {};

// Each axis is checked by itself and not the straight distance: five left and five up is about 7
// pixels away, yet the show goes on.
TEST_P(MouseTest, EndsBeyondFivePixels)
{
    EXPECT_EQ(tick(kStart + GetParam().offset).close, GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseTest,
    testing::Values(MouseCase{"Still", {0, 0}, false}, MouseCase{"FiveRight", {5, 0}, false},
                    MouseCase{"FiveLeft", {-5, 0}, false}, MouseCase{"FiveDown", {0, 5}, false},
                    MouseCase{"FiveUpFiveLeft", {-5, -5}, false}, MouseCase{"SixRight", {6, 0}, true},
                    MouseCase{"SixLeft", {-6, 0}, true}, MouseCase{"SixDown", {0, 6}, true},
                    MouseCase{"SixUp", {0, -6}, true}, MouseCase{"Far", {300, 200}, true}),
    CaseName{});

// The start does not follow the pointer from tick to tick. The second step is only 3 pixels, but 6
// from the start.
TEST_F(WordShowTest, DriftAddsUpUntilTheSecondTick)
{
    EXPECT_FALSE(tick({kStart.x() + 3, kStart.y()}).close);
    EXPECT_TRUE(tick({kStart.x() + 6, kStart.y()}).close);
}

TEST_F(WordShowTest, MouseIsCheckedWhileCountingDownToo)
{
    tick();
    ASSERT_GT(show.countdown(), 0);
    const auto result = tick({kStart.x(), kStart.y() - 9});
    EXPECT_FALSE(result.newWord);
    EXPECT_TRUE(result.close);
}

// Where the pointer is known only from events in the show's windows, the
// first reported position is the start: the pointer may come in anywhere.
// Where enters do not count (XWayland), the first move's position is.
using Report = WordShow::Report;

// The reports are fed in order before a single tick. An empty atTick means that the tick has no
// pointer position to compare.
struct ReportCase {
    const char* name;
    bool entersCount;
    QList<std::pair<Report, QPoint>> reports; // reported by events before the tick
    std::optional<QPoint> atTick;
    bool closes;
};

class UnknownStartTest : public WordShowTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(UnknownStartTest, MovesCountFromTheFirstReport)
{
    const ReportCase& c = GetParam();
    show.setStartCursorUnknown(c.entersCount);
    for (const auto& [report, position] : c.reports)
        show.pointerReported(position, report);
    EXPECT_EQ(show.tick(c.atTick, kScreen).close, c.closes);
}

const QPoint kFar{900, 700};
// Lies more than five pixels from kFar on both axes, so a show that wrongly took it as the start
// would close at kFar.
const QPoint kStale{1152, 384};

// Without a start nothing closes, whatever the position at the tick. Once there is one, only the
// position at the tick is compared: a move 40 pixels out and back to 5 does not close. A later
// report does not shift the start either, so +4 and then +6 closes, though the last step is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownStartTest,
    testing::Values(
        ReportCase{"NothingReported", true, {}, std::nullopt, false},
        ReportCase{"NothingReportedYetAPosition", true, {}, kFar, false},
        ReportCase{"FirstReportFarFromAnyOldStart", true, {{Report::Enter, kFar}}, kFar, false},
        ReportCase{"FiveFromTheFirstReport", true, {{Report::Enter, kFar}}, kFar + QPoint(5, -5), false},
        ReportCase{"SixFromTheFirstReport", true, {{Report::Enter, kFar}}, kFar + QPoint(0, 6), true},
        ReportCase{"SixFromAFirstMove", true, {{Report::Move, kFar}}, kFar + QPoint(-6, 0), true},
        ReportCase{"LaterReportsMoveNoStart", true, {{Report::Enter, kFar}, {Report::Move, kFar + QPoint(4, 0)}},
                   kFar + QPoint(6, 0), true},
        ReportCase{"BackWithinFiveBeforeTheTick", true, {{Report::Enter, kFar}, {Report::Move, kFar + QPoint(40, 0)}},
                   kFar + QPoint(5, 0), false},
        ReportCase{"MadeUpEnterIsNoStart", false, {{Report::Enter, kStale}, {Report::Move, kFar}}, kFar, false},
        ReportCase{"SixFromTheMoveAfterAMadeUpEnter", false, {{Report::Enter, kStale}, {Report::Move, kFar}},
                   kFar + QPoint(6, 0), true},
        ReportCase{"OnlyAnEnterWhereEntersDoNotCount", false, {{Report::Enter, kStale}}, kStale + QPoint(60, 0),
                   false}),
    CaseName{});

TEST_F(WordShowTest, UnknownStartKeepsCountingFromTheFirstReportTickAfterTick)
{
    show.setStartCursorUnknown();
    show.pointerReported(kFar, Report::Enter);
    EXPECT_FALSE(tick(kFar).close);
    show.pointerReported(kFar + QPoint(-3, 0));
    EXPECT_FALSE(tick(kFar + QPoint(-3, 0)).close);
    show.pointerReported(kFar + QPoint(-6, 0));
    EXPECT_TRUE(tick(kFar + QPoint(-6, 0)).close);
}

// The start set by the fixture wins over later reports, so kFar is far away and closes. The result
// is worked out anew at each tick: back within five pixels, close is false again.
TEST_F(WordShowTest, ReportsMoveNoKnownStart)
{
    show.pointerReported(kFar, Report::Enter);
    show.pointerReported(kFar);
    EXPECT_TRUE(tick(kFar).close);
    EXPECT_FALSE(tick(kStart + QPoint(5, 5)).close);
}

// In a host's window the host ends the show: no move and no key does, and
// words are placed and shrunk within the window the host made.
TEST_F(WordShowTest, InAHostsWindowNeitherMouseNorKeysEndIt)
{
    show.showInHost();
    EXPECT_FALSE(tick({kStart.x() + 300, kStart.y() - 200}).close);
    EXPECT_FALSE(show.keyEnds(Qt::Key_A, QStringLiteral("a"), false));
    // Sixty letters need 604 pixels at size 10. Size 3 gives 60 * 3 + 4 = 184 and fits the 200,
    // while size 4 would give 244.
    const QSize preview{200, 150};
    show.setWords({QString(60, u'M')});
    for (int i = 0; i < 20; ++i) {
        if (show.tick(kStart, preview).newWord) {
            EXPECT_LE(show.label().geometry.right(), preview.width()) << i;
        }
    }
}

TEST_F(WordShowTest, OnItsOwnAKeyThatTypesEndsIt)
{
    EXPECT_TRUE(show.keyEnds(Qt::Key_A, QStringLiteral("a"), false));
    EXPECT_FALSE(show.keyEnds(Qt::Key_Delete, QStringLiteral("\x7f"), false));
}

// The shrunk size replaces the label's size for the words after it as well: kurz would need just
// 44 pixels at 10 points, but is still shown at 6.
TEST_F(WordShowTest, WideWordIsShrunkAndTheSizeStaysWithoutRandomSize)
{
    const QString wide(200, u'W'); // 200 * 10 + 4 > 1280
    show.setWords({wide, "kurz"});
    random.values = {0, 0};
    tick();
    EXPECT_EQ(show.label().font.size, 6); // 200 * 6 + 4 = 1204 fits, 200 * 7 + 4 does not
    EXPECT_LE(show.label().geometry.width(), kScreen.width());
    while (!tick().newWord) {
    }
    EXPECT_EQ(show.label().text, wide); // scripted draws are 0 again
    random.values = {0, 1};
    while (!tick().newWord) {
    }
    EXPECT_EQ(show.label().text, "kurz");
    EXPECT_EQ(show.label().font.size, 6);
}

// A host's preview pane that grows or shrinks: the words fit the size it has
// now, as in a window that had that size from the start; the smaller size
// stays only while the size does.
TEST_F(WordShowTest, ScreenThatChangesItsSizeShrinksFromTheSettingsSizeAgain)
{
    show.setWords({"Abschiedswinker"}); // 15 * 10 + 4 = 154 wide at 10 points
    const auto nextWord = [&](QSize screen) {
        while (!show.tick(kStart, screen).newWord) {
        }
        return show.label().font.size;
    };
    EXPECT_EQ(nextWord({100, 75}), 6); // 15 * 6 + 4 = 94 fits, 15 * 7 + 4 does not
    EXPECT_EQ(nextWord({100, 75}), 6);
    // Now 154 pixels fit, so the size is back at 10. Shrinking on from the last size would have
    // left it at 6.
    EXPECT_EQ(nextWord({300, 225}), 10);
    EXPECT_EQ(nextWord({120, 90}), 7); // 15 * 7 + 4 = 109
    EXPECT_EQ(nextWord({120, 90}), 7);
}

TEST_F(WordShowTest, WithRandomSizeTheNextWordGetsAFreshSize)
{
    show.setRandomOptions(false, true);
    show.setWords({QString(60, u'W')});
    // The drawn size is only where shrinking starts: 22 points would still need 60 * 22 + 4 = 1324
    // pixels, so it ends at 21.
    random.values = {0, 41}; // 56 points: 60 * 56 is far too wide
    tick();
    EXPECT_EQ(show.label().font.size, 21); // 60 * 21 + 4 = 1264
    random.values = {0, 0};
    while (!tick().newWord) {
    }
    EXPECT_EQ(show.label().font.size, 15);
}

// Shrinking stops at size 1, even though 2000 * 1 + 4 is still wider than the screen; the word is
// shown all the same.
TEST_F(WordShowTest, WordTooWideAtTheSmallestSizeIsShownAtTheLeftEdge)
{
    show.setWords({QString(2000, u'W')});
    tick();
    EXPECT_EQ(show.label().font.size, 1);
    EXPECT_EQ(show.label().geometry.x(), 0);
    EXPECT_TRUE(show.label().visible);
}

// placeRanges holds the ranges asked for x and then y. An axis with no room left asks for no draw
// and is placed at 0.
struct PlaceCase {
    const char* name;
    int fontSize;
    int length;
    int expectedX;
    int expectedY;
    std::vector<int> placeRanges;
};

class PlacementTest : public WordShowTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, StaysOnScreen)
{
    const PlaceCase& c = GetParam();
    show.setLabelFont({"Verdana", c.fontSize, 0, 0, 0xFFFFFF});
    show.setWords({QString(c.length, u'x')});
    random.values = {0, 0};
    // The script starts with the countdown and the word, so the place draws follow as the third
    // value and later; the check below skips the same two.
    for (int r : c.placeRanges)
        random.values.push_back(r - 1); // the largest value each range allows
    tick();
    EXPECT_EQ(show.label().geometry.topLeft(), QPoint(c.expectedX, c.expectedY));
    const std::vector<int> asked(random.ranges.begin() + 2, random.ranges.end());
    EXPECT_EQ(asked, c.placeRanges);
}

// A range is the screen's extent minus the label's. One letter at 510 is 514 wide, which leaves
// 1280 - 514 = 766, so x is at most 765. Only too great a width shrinks the text: at 600 the label
// is 1204 high, yet x still comes from the unshrunk width of 604.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    testing::Values(
        // 1 x 10: 14 wide, 24 high: x in 0..1265, y in 0..999
        PlaceCase{"Small", 10, 1, 1265, 999, {1266, 1000}},
        // 2 x 638 + 4 = 1280: exactly as wide as the screen
        PlaceCase{"ExactlyScreenWide", 638, 2, 0, 0, {}},
        // 2 x 510 + 4 = 1024 high, 1 x 510 + 4 wide
        PlaceCase{"ExactlyScreenHigh", 510, 1, 765, 0, {766}},
        // 2 x 600 + 4 high: higher than the screen goes to the top edge
        PlaceCase{"HigherThanScreen", 600, 1, 675, 0, {676}}),
    CaseName{});

TEST_F(WordShowTest, EmptyLineShowsAnEmptyLabelForAWordsTime)
{
    show.setWords({""});
    random.values = {2};
    EXPECT_TRUE(tick().newWord);
    EXPECT_EQ(show.label().text, "");
    EXPECT_TRUE(show.label().visible);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(tick().newWord);
    EXPECT_TRUE(tick().newWord);
}

TEST_F(WordShowTest, EmptySourceWordIsShownAgainAndAgain)
{
    show.setWords({"Leere-Datenquellen-Benutzer"});
    // The shortest stay, five ticks after the word's own: a new word at the
    // first tick and every sixth after it.
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        const bool newWord = tick().newWord;
        EXPECT_EQ(newWord, i % 6 == 0) << "tick " << i;
        shown += newWord ? 1 : 0;
        EXPECT_EQ(show.label().text, "Leere-Datenquellen-Benutzer") << "tick " << i;
        EXPECT_TRUE(show.label().visible) << "tick " << i;
    }
    EXPECT_EQ(shown, 7);
}

// Built without the fixture, which has already used up the first paint. A later paint must leave
// the countdown alone, or repaints would change how long a word stays.
TEST(WordShowPaint, OnlyTheFirstPaintStartsTheShow)
{
    ScriptedRandom random;
    WordShow show(random, fakeMeasure);
    show.setWords({"a"});
    EXPECT_FALSE(show.started());
    EXPECT_TRUE(show.paintStartsShow());
    show.tick(QPoint(0, 0), kScreen);
    const int countdown = show.countdown();
    EXPECT_FALSE(show.paintStartsShow());
    EXPECT_EQ(show.countdown(), countdown);
    EXPECT_TRUE(show.started());
}

struct ColorCase {
    std::int32_t chosen;
    std::int32_t onScreens;
    std::int32_t inHost; // where no box tells of settings that could not be read
};

// Only an exact 0 counts as black; 1 is kept. The window text colour turns white in a host and
// stays as it is on screens. The label is read without a tick, so the colour must already be
// settled by setLabelFont.
TEST(WordShowFont, OnlyBlackTurnsWhiteAndInAHostTheWindowTextsColourToo)
{
    constexpr std::int32_t white = 0xFFFFFF;
    for (const ColorCase& c : {ColorCase{0, white, white}, ColorCase{1, 1, 1}, ColorCase{0x010000, 0x010000, 0x010000},
                               ColorCase{white, white, white},
                               ColorCase{FontSpec::WindowTextColor, FontSpec::WindowTextColor, white}}) {
        ScriptedRandom random;
        WordShow screens(random, fakeMeasure);
        screens.setLabelFont({"Verdana", 10, 0, 0, c.chosen});
        EXPECT_EQ(screens.label().font.color, c.onScreens) << c.chosen;
        WordShow host(random, fakeMeasure);
        host.showInHost();
        host.setLabelFont({"Verdana", 10, 0, 0, c.chosen});
        EXPECT_EQ(host.label().font.color, c.inHost) << c.chosen;
    }
}

struct KeyCase {
    const char* name;
    int key;
    QString text; // as Qt on X11 gives it
    bool alt;
    bool ends;
};

class KeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, CharacterKeysEndTheShow)
{
    EXPECT_EQ(WordShow::keyEndsShow(GetParam().key, GetParam().text, GetParam().alt), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTest,
    testing::Values(KeyCase{"Letter", Qt::Key_A, "a", false, true}, KeyCase{"Digit", Qt::Key_7, "7", false, true},
                    KeyCase{"Space", Qt::Key_Space, " ", false, true},
                    KeyCase{"Umlaut", Qt::Key_Adiaeresis, QStringLiteral("ä"), false, true},
                    KeyCase{"Enter", Qt::Key_Return, "\r", false, true},
                    KeyCase{"KeypadEnter", Qt::Key_Enter, "\r", false, true},
                    KeyCase{"Escape", Qt::Key_Escape, "\x1b", false, true},
                    KeyCase{"Backspace", Qt::Key_Backspace, "\b", false, true},
                    KeyCase{"CtrlA", Qt::Key_A, "\x01", false, true},
                    KeyCase{"CtrlZ", Qt::Key_Z, "\x1a", false, true},
                    // The same text as Tab and Clear, but typed by a letter.
                    KeyCase{"CtrlI", Qt::Key_I, "\t", false, true},
                    KeyCase{"CtrlK", Qt::Key_K, "\v", false, true},
                    KeyCase{"ArrowOrShift", Qt::Key_Left, "", false, false},
                    KeyCase{"Insert", Qt::Key_Insert, "", false, false},
                    KeyCase{"Tab", Qt::Key_Tab, "\t", false, false},
                    KeyCase{"Delete", Qt::Key_Delete, "\x7f", false, false},
                    KeyCase{"Clear", Qt::Key_Delete, "\v", false, false},
                    KeyCase{"CtrlTwo", Qt::Key_2, QString(QChar(u'\0')), false, false},
                    KeyCase{"CtrlFour", Qt::Key_4, "\x1c", false, false},
                    KeyCase{"CtrlSlash", Qt::Key_Slash, "\x1f", false, false},
                    KeyCase{"CtrlEight", Qt::Key_8, "\x7f", false, false},
                    KeyCase{"AltLetter", Qt::Key_A, "a", true, false}),
    CaseName{});

TEST(ClockRandom, StaysInRangeAndReachesBothEnds)
{
    ClockRandom random;
    random.seed(42);
    // A range of zero or less has no value to pick from and gives 0.
    EXPECT_EQ(random.next(0), 0);
    EXPECT_EQ(random.next(-3), 0);
    // Each value is expected 70000 / 7 = 10000 times, with a spread of about 93, so the limits of
    // 1000 either way leave ample room. The range asserts stop the test before a bad value is used
    // as an index.
    std::vector<int> counts(7);
    for (int i = 0; i < 70000; ++i) {
        const int value = random.next(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        ++counts[value];
    }
    for (int count : counts) {
        EXPECT_GT(count, 9000);
        EXPECT_LT(count, 11000);
    }
}

} // namespace
