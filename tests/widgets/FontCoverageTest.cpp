#include "platform/FontCatalog.h"
#include "platform/FontCoverage.h"
#include "core/words/BuiltInWords.h"
#include "core/show/WordShow.h"

#include <QMap>

#include <gtest/gtest.h>

// The installed fonts as fontconfig knows them, with a symbol font among them
// (scripts/setup.sh installs one): it has no letters, only signs.
namespace {

const QString kSymbolFace = QStringLiteral("OpenSymbol");

class FontCoverageTest : public testing::Test {
protected:
    void SetUp() override
    {
        faces = trueTypeFaceNames();
        if (!faces.contains(kSymbolFace))
            GTEST_SKIP() << "the symbol font is not installed";
    }

    QStringList faces;
    FontCoverage coverage;
};

TEST_F(FontCoverageTest, SymbolFontDrawsNoGermanWordAndTextFontsDrawThemAll)
{
    for (const QString& word : builtInWords().toStringList()) {
        EXPECT_FALSE(coverage.canDraw(kSymbolFace, word)) << word.toStdString();
        EXPECT_TRUE(coverage.canDraw(QStringLiteral("DejaVu Sans"), word)) << word.toStdString();
    }
    EXPECT_TRUE(coverage.canDraw(kSymbolFace, QStringLiteral("〚∞〛")));
}

TEST_F(FontCoverageTest, CharactersThatDrawNothingNeedNoGlyph)
{
    // A soft hyphen and a tab may come from a word list; neither is drawn.
    EXPECT_TRUE(coverage.canDraw(QStringLiteral("DejaVu Sans"), QStringLiteral("Bei\u00ADpack\tzettel")));
    EXPECT_TRUE(coverage.canDraw(kSymbolFace, QString()));
    EXPECT_FALSE(coverage.canDraw(QStringLiteral("Keine solche Schrift"), QStringLiteral("a")));
    // An unassigned code point: no font has it.
    EXPECT_FALSE(coverage.canDraw(QStringLiteral("DejaVu Sans"), QStringLiteral("a\u0378")));
}

// The show as the screen saver runs it, with random fonts, over the real
// font list: which face each word comes in.
QMap<QString, int> facesShown(const QStringList& faces, FontCoverage& coverage, const WordList& words, int count)
{
    ClockRandom random;
    random.seed(12);
    WordShow show(random, [](const QString&, const FontSpec&) { return QSize(100, 30); },
                  [&](const QString& face, const QString& text) { return coverage.canDraw(face, text); });
    show.setLabelFont({QStringLiteral("Liberation Serif"), 20, 0, 0, 0xFFFFFF});
    show.setFontList(faces);
    show.setRandomOptions(true, false);
    show.setWords(words);
    QMap<QString, int> shown;
    while (count > 0) {
        if (show.tick({}, {1280, 1024}).newWord) {
            ++shown[show.label().font.name];
            EXPECT_TRUE(show.label().font.name == u"Liberation Serif" || coverage.canDraw(show.label().font.name, show.label().text))
                << show.label().text.toStdString() << " in " << show.label().font.name.toStdString();
            --count;
        }
    }
    return shown;
}

TEST_F(FontCoverageTest, RandomFontsNeverShowAGermanWordInTheSymbolFont)
{
    const QMap<QString, int> shown = facesShown(faces, coverage, builtInWords(), 5000);
    EXPECT_EQ(shown.value(kSymbolFace), 0);
    EXPECT_GT(shown.size(), 3); // the text faces still take turns
}

TEST_F(FontCoverageTest, WordNoFontDrawsShowsInTheSettingsFont)
{
    const QMap<QString, int> shown = facesShown(faces, coverage, {QStringLiteral("Spaß\u0378")}, 200);
    EXPECT_EQ(shown, (QMap<QString, int>{{QStringLiteral("Liberation Serif"), 200}}));
}

TEST_F(FontCoverageTest, WordOnlyTheSymbolFontDrawsIsShownInIt)
{
    const QString word = QStringLiteral("〚〛");
    QStringList able;
    for (const QString& face : faces) {
        if (coverage.canDraw(face, word))
            able.append(face);
    }
    ASSERT_TRUE(able.contains(kSymbolFace));
    const QMap<QString, int> shown = facesShown(faces, coverage, {word}, 200);
    for (const QString& face : shown.keys())
        EXPECT_TRUE(able.contains(face)) << face.toStdString();
    EXPECT_GT(shown.value(kSymbolFace), 0);
}

} // namespace
