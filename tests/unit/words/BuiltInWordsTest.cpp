/*
 * Pins the built-in word list as data: its size, first entries, padding, rough order and use of
 * German letters. The fixture turns the list into a QStringList afresh for each test, and the
 * tests only examine that copy. A deliberate change to the list therefore has to be matched by the
 * exact numbers here.
 */
#include "core/words/BuiltInWords.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

class BuiltInWordsTest : public testing::Test {
protected:
    const QStringList words = builtInWords().toStringList();
};

TEST_F(BuiltInWordsTest, HasItsShape)
{
    ASSERT_EQ(words.size(), 668);
    // A set drops repeats, so an equal size shows that no word occurs twice.
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), 668);
    EXPECT_EQ(words.mid(0, 4), (QStringList{QStringLiteral("Abfangnetzseiltänzer"), "ABS-Bremser",
                                            "Abschiedswinker", "Abstandhalter"}));
    EXPECT_TRUE(words.contains("Beipackzettelleser"));
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const QString& w) { return w.contains(u'-'); }), 183);
    for (const QString& word : words) {
        EXPECT_LE(word.size(), 47) << word.toStdString();
        EXPECT_FALSE(word.trimmed().isEmpty());
        EXPECT_FALSE(word.startsWith(u' ')) << word.toStdString();
        EXPECT_TRUE(word.front().isUpper()) << word.toStdString();
    }
}

TEST_F(BuiltInWordsTest, FourWordsKeepTheirTrailingBlanks)
{
    QStringList padded;
    for (const QString& word : words) {
        if (word.endsWith(u' '))
            padded.append(word);
    }
    EXPECT_EQ(padded.size(), 4);
    // The 13 blanks belong to the word, so trimming it would fail here.
    EXPECT_TRUE(padded.contains(QStringLiteral("Beinrasierer") + QString(13, u' ')));
}

// The order of a German dictionary: umlauts as their base letter, no case, no hyphens.
QString sortKey(QString word)
{
    // Lower case comes first, so that "Ä" becomes "ä" and the replacements below need only the
    // small umlauts.
    word = word.toLower().remove(u'-');
    word.replace(u'ä', u'a').replace(u'ö', u'o').replace(u'ü', u'u').replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return word;
}

TEST_F(BuiltInWordsTest, MostlyAlphabeticalWithSomeOutOfPlace)
{
    int outOfPlace = 0;
    for (qsizetype i = 1; i < words.size(); ++i) {
        // Compares neighbours only, and equal keys count as in order.
        if (sortKey(words[i - 1]) > sortKey(words[i]))
            ++outOfPlace;
    }
    EXPECT_GT(outOfPlace, 0);
    EXPECT_LT(outOfPlace, 30);
}

TEST_F(BuiltInWordsTest, UsesGermanLetters)
{
    const QString all = words.join(u'\n');
    for (const QChar c : QStringLiteral("äöüßÄÖÜ"))
        EXPECT_TRUE(all.contains(c)) << int(c.unicode());
}

} // namespace
