/*
 * Checks that words survive being saved and loaded again, although a word file does not state its
 * encoding. Reading takes bytes that are valid UTF-8 as UTF-8 and others as code page 1252, so a
 * save has to refuse words whose bytes would be taken for the wrong one. A loaded list carries the
 * form of its file, which a later save keeps and saveAsNew resets.
 */
#include "core/PlatformError.h"
#include "core/words/DataSource.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A list whose code page 1252 bytes are all valid UTF-8 would be read back
// as UTF-8, as other words: such a save is refused, the file left as it was.
TEST(DataSourceRoundTrip, BytesThatWouldReadBackAsUtf8AreRefused)
{
    // In code page 1252 `Ã¤` is the bytes C3 A4, which are also the UTF-8 for `ä`.
    const std::pair<const char*, QStringList> cases[] = {
        {"a lone pair", {QStringLiteral("Ã¤")}},
        {"among plain words", {QStringLiteral("Angsthase"), QStringLiteral("HasenfuÃŸ")}},
    };
    for (const auto& [name, words] : cases) {
        EXPECT_THROW(DataSource::fileBytes(QStringLiteral("x.pdq"), WordList(words)), PlatformError) << name;
        // Goes round the check in fileBytes to show that the words really would come back changed.
        const WordList read = WordList::fromFileBytes(WordList(words).toFileBytes());
        EXPECT_NE(read.toStringList(), words) << name << ": the reason for the refusal";
    }
}

TEST(DataSourceRoundTrip, WordsThatReadBackUnchangedAreSaved)
{
    // The encoding is decided for the file as a whole: the single byte DF of `ß` makes it invalid
    // as UTF-8, so `Ã¤` beside it is read back correctly.
    const QStringList cases[] = {
        {QStringLiteral("Ã¤"), QStringLiteral("Hasenfuß")}, // ß alone is no UTF-8
        {QStringLiteral("Angsthase"), QStringLiteral("  ")},
        {},
    };
    for (const QStringList& words : cases) {
        const QByteArray bytes = DataSource::fileBytes(QStringLiteral("x.pdq"), WordList(words));
        EXPECT_EQ(WordList::fromFileBytes(bytes).toStringList(), words);
    }
}

TEST(DataSourceRoundTrip, RefusedSaveLeavesTheFileAsItWas)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("worte.pdq"));
    DataSource::save(path, WordList({QStringLiteral("alt")}));
    EXPECT_THROW(DataSource::save(path, WordList({QStringLiteral("Ã¤")})), PlatformError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt\r\n"));
}

// The shape of the German word list a Linux system ships: UTF-8, LF, umlauts.
QByteArray systemWordListShape(int words)
{
    const char* const stems[] = {"Zauderer", "B\xc3\xa4ngling", "Hasenfu\xc3\x9f", "\xc3\x84ngstlichkeit"};
    QByteArray bytes;
    // Word 0 is `Zauderer0s`, word 1 `Bängling1`; the number keeps the words distinct.
    for (int i = 0; i < words; ++i)
        bytes += stems[i % 4] + QByteArray::number(i) + (i % 7 == 0 ? "s" : "") + '\n';
    return bytes;
}

TEST(DataSourceRoundTrip, ASystemWordListIsSavedByteForByteAndAnAddedWordInUtf8)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ngerman"));
    const QByteArray bytes = systemWordListShape(50000);
    dir.write(QStringLiteral("ngerman"), bytes);
    WordList words = DataSource::loadExactly(path);
    DataSource::save(path, words);
    EXPECT_EQ(dir.read(QStringLiteral("ngerman")), bytes);
    words.append(QStringLiteral("Überängstlicher"));
    DataSource::save(path, words);
    // The literal is broken after `\x9c` because the `b` and `e` that follow would be read as more
    // hex digits.
    EXPECT_EQ(dir.read(QStringLiteral("ngerman")), bytes + "\xc3\x9c" "ber\xc3\xa4ngstlicher\n");
}

TEST(DataSourceRoundTrip, AFileTheProgramMakesIsInCodePage1252WithCrLf)
{
    TempDir dir;
    const WordList utf8 = WordList::fromFileBytes("G\xc3\xa4nse\n");
    const WordList saved = DataSource::saveAsNew(dir.file(QStringLiteral("neu.pdq")), utf8);
    EXPECT_EQ(dir.read(QStringLiteral("neu.pdq")), QByteArray("G\xe4nse\r\n"));
    EXPECT_EQ(saved.form(), WordList::FileForm{});
    EXPECT_EQ(saved.toStringList(), utf8.toStringList());

    // `ő` has no place in code page 1252, so the save throws, and it must do so before a file
    // appears.
    EXPECT_THROW(DataSource::saveAsNew(dir.file(QStringLiteral("nie.pdq")), WordList::fromFileBytes("Gr\xc5\x91" "f\n")),
                 PlatformError);
    EXPECT_FALSE(dir.exists(QStringLiteral("nie.pdq")));
}

} // namespace
