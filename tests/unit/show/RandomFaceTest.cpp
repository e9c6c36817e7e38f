#include "core/show/WordShow.h"
#include "support/CaseName.h"
#include "support/ScriptedRandom.h"

#include <QMap>

#include <deque>

#include <gtest/gtest.h>

namespace {

using testsupport::fakeMeasure;
using testsupport::PrintTo;
using testsupport::ScriptedRandom;

// What each fake face has glyphs for: the text faces lack the symbols, the
// symbol face lacks the letters, and the mono face lacks the sharp s.
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzäöüÄÖÜ-");
const QMap<QString, QString> kGlyphs{
    {"Sans", kLetters + u'ß'},
    {"Symbol", QStringLiteral("→∞")},
    {"Mono", kLetters},
};

bool fakeCanDraw(const QString& face, const QString& text)
{
    for (QChar c : text) {
        if (!kGlyphs.value(face).contains(c))
            return false;
    }
    return true;
}

const QStringList kFaces{"Sans", "Symbol", "Mono"};

struct FaceCase {
    const char* name;
    QString word;
    int firstDraw;             // index into kFaces
    std::deque<int> redraw;    // the second draw, where one is asked for
    QString face;              // the face the word is shown in
    std::vector<int> ranges;   // every range asked for, in order
};

class RandomFaceTest : public testing::TestWithParam<FaceCase> {};

TEST_P(RandomFaceTest, OnlyAFaceThatDrawsTheWholeWordIsTaken)
{
    const FaceCase& c = GetParam();
    ScriptedRandom random;
    WordShow show(random, fakeMeasure, fakeCanDraw);
    show.setLabelFont({"Settings", 10, 0, 0, 0xFFFFFF});
    show.setFontList(kFaces);
    show.setRandomOptions(true, false);
    show.setWords({c.word});
    random.values = {0, c.firstDraw, 0};
    random.values.insert(random.values.end(), c.redraw.begin(), c.redraw.end());
    ASSERT_TRUE(show.tick({}, {1280, 1024}).newWord);
    EXPECT_EQ(show.label().font.name, c.face);
    const std::vector<int> asked(random.ranges.begin(), random.ranges.end() - 2); // without the place
    EXPECT_EQ(asked, c.ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomFaceTest,
    testing::Values(
        // countdown 7, face 3, word 1, and a second face draw only where the first fails
        FaceCase{"FirstDrawStands", QStringLiteral("Größenwahn"), 0, {}, "Sans", {7, 3, 1}},
        FaceCase{"SymbolFaceDrawnForAWordIsDrawnAgain", QStringLiteral("Bedenkenträger"), 1, {1}, "Mono", {7, 3, 1, 2}},
        FaceCase{"SecondDrawOnlyAmongFacesThatCan", QStringLiteral("Spaß"), 2, {0}, "Sans", {7, 3, 1, 1}},
        FaceCase{"WordOnlyTheSymbolFaceDraws", QStringLiteral("→∞"), 0, {0}, "Symbol", {7, 3, 1, 1}},
        // Characters of different faces in one word: no single face draws it.
        FaceCase{"WordNoFaceDrawsTakesTheSettingsFace", QStringLiteral("Spaß→"), 1, {}, "Settings", {7, 3, 1}},
        FaceCase{"EmptyWordIsDrawnByAnyFace", QString(), 1, {}, "Symbol", {7, 3, 1}}),
    CaseName{});

TEST(RandomFace, SettingsFaceComesBackAfterRandomFaces)
{
    ScriptedRandom random;
    WordShow show(random, fakeMeasure, fakeCanDraw);
    show.setLabelFont({"Settings", 10, 0, 0, 0xFFFFFF});
    show.setFontList(kFaces);
    show.setRandomOptions(true, false);
    show.setWords({"Angsthase", QStringLiteral("∞ß")});
    random.values = {0, 2, 0};
    show.tick({}, {1280, 1024});
    ASSERT_EQ(show.label().font.name, "Mono");
    while (show.countdown() > 0)
        show.tick({}, {1280, 1024});
    random.values = {0, 2, 1};
    show.tick({}, {1280, 1024});
    EXPECT_EQ(show.label().text, QStringLiteral("∞ß"));
    EXPECT_EQ(show.label().font.name, "Settings");
}

TEST(RandomFace, WithoutRandomFontTheSettingsFaceIsNeverChecked)
{
    ScriptedRandom random;
    int asked = 0;
    WordShow show(random, fakeMeasure, [&](const QString&, const QString&) { return ++asked, false; });
    show.setLabelFont({"Settings", 10, 0, 0, 0xFFFFFF});
    show.setFontList(kFaces);
    show.setWords({"Angsthase"});
    show.tick({}, {1280, 1024});
    EXPECT_EQ(show.label().font.name, "Settings");
    EXPECT_EQ(asked, 0);
}

// The second draw makes every face that can draw the word equally likely,
// and one that cannot never comes up.
TEST(RandomFace, FacesThatCanDrawAreEquallyLikely)
{
    ClockRandom random;
    random.seed(7);
    WordShow show(random, fakeMeasure, fakeCanDraw);
    show.setLabelFont({"Settings", 10, 0, 0, 0xFFFFFF});
    show.setFontList(kFaces);
    show.setRandomOptions(true, false);
    show.setWords({"Zauderer"});
    QMap<QString, int> counts;
    for (int words = 0; words < 20000;) {
        if (show.tick({}, {1280, 1024}).newWord) {
            ++counts[show.label().font.name];
            ++words;
        }
    }
    EXPECT_EQ(counts.value("Symbol"), 0);
    EXPECT_GT(counts.value("Sans"), 9400);
    EXPECT_GT(counts.value("Mono"), 9400);
}

} // namespace
