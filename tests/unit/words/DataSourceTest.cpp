// A data source: how its words are read (exactly, for a merge, for the
// show), how they are saved so that they read back as they were, how a new
// one is named, and which files hold no words.
#include "core/PlatformError.h"
#include "core/settings/SettingsFile.h"
#include "core/text/TextFile.h"
#include "core/words/DataSource.h"
#include "core/words/WordList.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;
using SettingsFile::LoadSettings;

const QStringList kBuiltIn{"Abschiedswinker", "Beipackzettelleser"};

class DataSourceTest : public testing::Test {
protected:
    QString message(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const PlatformError& error) {
            return error.message();
        }
        return {};
    }
    TempDir dir;
};

TEST_F(DataSourceTest, ExactLoadRefusesWhatASaveWouldChange)
{
    dir.write("utf16.pdq", QByteArray("\xff\xfe" "a\0b\0", 6));
    dir.write("fremd.pdq", "Gr\xc5\x91" "f\n");
    EXPECT_EQ(message([&] { DataSource::loadExactly(dir.file("utf16.pdq")); }),
              "Datei " + dir.file("utf16.pdq") +
                  " enthält Nullbytes (etwa als UTF-16- oder Binärdatei) und kann nicht als Datenquelle gelesen "
                  "werden");
    // Kept in UTF-8, it holds the character; appended to a list in code page
    // 1252, it could not be saved there.
    EXPECT_EQ(DataSource::loadExactly(dir.file("fremd.pdq")).toFileBytes(), QByteArray("Gr\xc5\x91" "f\n"));
    EXPECT_EQ(message([&] { DataSource::loadForMerge(dir.file("fremd.pdq"), WordList{"Gans"}); }),
              "Datei " + dir.file("fremd.pdq") +
                  " enthält das Zeichen „ő“ (U+0151), das die aktuelle Datenquelle nicht speichern kann");
    EXPECT_EQ(DataSource::loadForMerge(dir.file("fremd.pdq"), WordList::fromFileBytes("G\xc3\xa4nse\n")).size(), 1);
    // Elsewhere the text form holds: a NUL ends it, and the show may show any character.
    EXPECT_EQ(DataSource::load(dir.file("utf16.pdq")).toStringList(), QStringList{"\u00FF\u00FEa"});
    EXPECT_EQ(DataSource::loadShowWords(dir.file("fremd.pdq")).toStringList(), QStringList{QStringLiteral("Grőf")});
}

TEST_F(DataSourceTest, ExactLoadTakesUtf8Umlauts)
{
    dir.write("utf8.pdq", "Z\xc3\xb6gerer\n");
    EXPECT_EQ(DataSource::loadExactly(dir.file("utf8.pdq")).toStringList(), QStringList{QStringLiteral("Zögerer")});
}

TEST(DataSource, EmptySourceShowsTheEmptySourceWord)
{
    TempDir dir;
    dir.write("leer.pdq", "");
    EXPECT_EQ(DataSource::loadShowWords(dir.file("leer.pdq")).toStringList(), QStringList{"Leere-Datenquellen-Benutzer"});
    dir.write("eine.pdq", "\r\n");
    EXPECT_EQ(DataSource::loadShowWords(dir.file("eine.pdq")).toStringList(), QStringList{""});
}

// A save that would change the words is refused, with its reason, and the
// file keeps what it had.
struct RefusedSaveCase {
    const char* name;
    QStringList words;
    QString reason; // after "Datei <path>"
};

class RefusedSaveTest : public DataSourceTest, public testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(RefusedSaveTest, LeavesTheFileAsItWas)
{
    const QString path = dir.file("alt.pdq");
    DataSource::save(path, WordList({QStringLiteral("alt")}));
    EXPECT_EQ(message([&] { DataSource::save(path, WordList(GetParam().words)); }), "Datei " + path + GetParam().reason);
    EXPECT_EQ(dir.read("alt.pdq"), QByteArray("alt\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    testing::Values(RefusedSaveCase{"AWordTheCodePageCannotHold",
                                    {"neu", QStringLiteral("Grőf")},
                                    QStringLiteral(" kann nicht erstellt werden: Das Zeichen „ő“ (U+0151) kann in ihr "
                                                   "nicht gespeichert werden")},
                    RefusedSaveCase{"BytesThatWouldReadBackAsUtf8",
                                    {QStringLiteral("Ã¤")},
                                    QStringLiteral(" kann nicht erstellt werden: In Codepage 1252 geschrieben, würden "
                                                   "ihre Wörter als UTF-8 gelesen und verändert")}),
    CaseName{});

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


// The shape of the German word list a Linux system ships: UTF-8, LF, umlauts.
QByteArray systemWordListShape(int words)
{
    const char* const stems[] = {"Zauderer", "B\xc3\xa4ngling", "Hasenfu\xc3\x9f", "\xc3\x84ngstlichkeit"};
    QByteArray bytes;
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

    EXPECT_THROW(DataSource::saveAsNew(dir.file(QStringLiteral("nie.pdq")), WordList::fromFileBytes("Gr\xc5\x91" "f\n")),
                 PlatformError);
    EXPECT_FALSE(dir.exists(QStringLiteral("nie.pdq")));
}

TEST(DataSource, NewSourceNameFillsGaps)
{
    TempDir dir;
    EXPECT_EQ(DataSource::NewSourceName(dir.path()), dir.file("quelle1.pdq"));
    dir.write("quelle1.pdq", "");
    dir.write("quelle3.pdq", "");
    EXPECT_EQ(DataSource::NewSourceName(dir.path()), dir.file("quelle2.pdq"));
    EXPECT_FALSE(dir.exists("quelle2.pdq"));
}

// The settings file names any path, so the commands take a file in a folder
// whose name the code page cannot hold.
TEST_F(DataSourceTest, CommandsTakeAPathOutsideTheCodePage)
{
    QDir(dir.path()).mkdir(QStringLiteral("łódź"));
    const QString inside = dir.file(QStringLiteral("łódź/"));
    TempDir::writeTo(inside + "a.pdq", "a\r\n");
    EXPECT_EQ(DataSource::loadToSwitch(inside + "a.pdq").toStringList(), QStringList{"a"});
    EXPECT_EQ(DataSource::nextNewSource(inside), inside + "quelle1.pdq");
    EXPECT_EQ(DataSource::saveAsSource(inside + "b.pdq", WordList{"b"}).toStringList(), QStringList{"b"});
    EXPECT_EQ(dir.read(QStringLiteral("łódź/b.pdq")), QByteArray("b\r\n"));
}

// A data source that is no regular file is refused when read and written,
// and never taken for a missing one: reading a pipe would wait for a
// writer, a device may never end.
struct NotAFileCase {
    const char* name;
    std::function<QString(const TempDir&)> make;
};

class NotAFileTest : public testing::TestWithParam<NotAFileCase> {};

TEST_P(NotAFileTest, IsRefusedWithTheFileError)
{
    TempDir dir;
    const QString source = GetParam().make(dir);
    ASSERT_FALSE(source.isEmpty());
    TextFile::save(dir.file("paus42.cfg"), {"0", "0", "12", "Arial", source});
    SettingsRecord record;
    LoadSettings(dir.path(), record, kBuiltIn);
    EXPECT_EQ(record.SourcePath, source);
    EXPECT_FALSE(dir.exists("standard.pdq"));
    try {
        DataSource::load(source);
        ADD_FAILURE() << "read";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), "Datei " + source + " kann nicht geöffnet werden");
    }
    try {
        DataSource::save(source, {"a"});
        ADD_FAILURE() << "written";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), "Datei " + source + " kann nicht erstellt werden");
    }
    const QFileInfo after(source);
    EXPECT_FALSE(after.isFile());
    EXPECT_TRUE(after.exists());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFileTest,
    testing::Values(NotAFileCase{"Folder",
                                 [](const TempDir& dir) {
                                     QDir(dir.path()).mkdir("ordner.pdq");
                                     return dir.file("ordner.pdq");
                                 }},
                    NotAFileCase{"NamedPipe",
                                 [](const TempDir& dir) {
                                     const QString path = dir.file("rohr.pdq");
                                     return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0 ? path : QString();
                                 }},
                    NotAFileCase{"Device", [](const TempDir&) { return QStringLiteral("/dev/zero"); }},
                    NotAFileCase{"LinkToAPipe",
                                 [](const TempDir& dir) {
                                     const QString pipe = dir.file("rohr");
                                     if (::mkfifo(QFile::encodeName(pipe).constData(), 0666) != 0
                                         || !QFile::link(pipe, dir.file("verweis.pdq")))
                                         return QString();
                                     return dir.file("verweis.pdq");
                                 }}),
    CaseName{});

} // namespace
