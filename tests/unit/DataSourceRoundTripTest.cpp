#include "settings/PlatformError.h"
#include "settings/DataSource.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A list whose code page 1252 bytes are all valid UTF-8 would be read back
// as UTF-8, as other words: such a save is refused, the file left as it was.
TEST(DataSourceRoundTrip, BytesThatWouldReadBackAsUtf8AreRefused)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"a lone pair", {QStringLiteral("Ã¤")}},
        {"among plain words", {QStringLiteral("Angsthase"), QStringLiteral("HasenfuÃŸ")}},
    };
    for (const auto& [name, words] : cases) {
        EXPECT_THROW(DataSource::fileBytes(QStringLiteral("x.pdq"), WordList(words)), PlatformError) << name;
        const WordList read = WordList::fromFileBytes(WordList(words).toFileBytes());
        EXPECT_NE(read.toStringList(), words) << name << ": the reason for the refusal";
    }
}

TEST(DataSourceRoundTrip, WordsThatReadBackUnchangedAreSaved)
{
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

} // namespace
