/*
 * Checks the text files from bytes to disk: Cp1252 maps bytes to characters, TextFile::parse and
 * format split and join lines, and load and save carry them through a real file. Reading accepts
 * CR LF, LF and CR as line ends, while writing uses CR LF only. Most save tests look at the whole
 * folder and not just the file, because a save has to leave either the old content or the new,
 * with no file of its own beside it.
 */
#include "core/text/Cp1252.h"
#include "core/PlatformError.h"
#include "core/text/TextFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using testsupport::PrintTo;

struct ParseCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsLines)
{
    EXPECT_EQ(TextFile::parse(GetParam().bytes), GetParam().lines);
}

// A line end closes a line rather than parting two, so a final one adds no empty line, and a lone
// CR LF is one empty line. In a CR CR LF b the first CR is an end by itself and the CR LF after it
// closes the empty line. The NUL rows give their length, because a QByteArray made from a bare
// literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(ParseCase{"Empty", "", {}},
                    ParseCase{"CrLfBetween", "a\r\nb", {"a", "b"}},
                    ParseCase{"CrLfAfterLast", "a\r\nb\r\n", {"a", "b"}},
                    ParseCase{"CrCrLfGivesEmptyLine", "a\r\r\nb", {"a", "", "b"}},
                    ParseCase{"LfOnly", "a\nb\n", {"a", "b"}},
                    ParseCase{"CrOnly", "a\rb\r", {"a", "b"}},
                    ParseCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    ParseCase{"LoneLineEnd", "\r\n", {""}},
                    ParseCase{"BlanksKept", "  a  \r\n\t\r\n", {"  a  ", "\t"}},
                    ParseCase{"NulEndsText", QByteArray("a\r\nb\0c\r\nd", 10), {"a", "b"}},
                    ParseCase{"NulFirst", QByteArray("\0a", 2), {}},
                    ParseCase{"Umlauts", "\xe4\xf6\xfc\xdf\xc4", {QStringLiteral("äöüßÄ")}},
                    ParseCase{"EuroAndQuotes", "\x80\x84\x93", {QStringLiteral("€„“")}}),
    CaseName{});

TEST(Cp1252, EveryByteButNulRoundTrips)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1252::decode(all);
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(Cp1252::encode(text), all);
    // The bytes start at 1, so byte b stands at index b - 1 of the text.
    EXPECT_EQ(text[0x81 - 1], QChar(0x81)); // an undefined byte keeps its C1 code point
}

TEST(Cp1252, UnknownCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u4e2d\U0001F600b")), QByteArray("a??b"));
}

TEST(TextFile, FormatEndsEveryLineWithCrLf)
{
    EXPECT_EQ(TextFile::format({}), QByteArray());
    EXPECT_EQ(TextFile::format({"a", "", " b "}), QByteArray("a\r\n\r\n b \r\n"));
    // The literal is split before the e, which would otherwise be read as one more hex digit of
    // \xdf.
    EXPECT_EQ(TextFile::format({QStringLiteral("Größe")}), QByteArray("Gr\xf6\xdf" "e\r\n"));
}

TEST(TextFile, SaveThenLoadGivesTheSameLines)
{
    TempDir dir;
    // Blanks at either end, an empty line, a character outside ASCII and a line of 5000 characters
    // all have to survive the way through the file.
    const QStringList lines{"  vorne", "hinten   ", "", QStringLiteral("Überholverbotsbeachter"),
                            QString(5000, u'x')};
    TextFile::save(dir.file("w.pdq"), lines);
    EXPECT_EQ(TextFile::load(dir.file("w.pdq")), lines);
}

TEST(TextFile, LoadOfMissingFileNamesIt)
{
    TempDir dir;
    try {
        TextFile::load(dir.file("fehlt.pdq"));
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), "Datei " + dir.file("fehlt.pdq") + QStringLiteral(" kann nicht geöffnet werden"));
    }
}

TEST(TextFile, LoadOfDirectoryFails)
{
    TempDir dir;
    QDir(dir.path()).mkdir("ordner.pdq");
    EXPECT_THROW(TextFile::load(dir.file("ordner.pdq")), PlatformError);
    // The name is taken, yet exists says no: it answers for files only.
    EXPECT_FALSE(TextFile::exists(dir.file("ordner.pdq")));
}

// A full disk, as far as the writer can tell: no file may grow past a few bytes.
TEST(TextFile, WriteThatRunsOutOfSpaceKeepsTheOldFile)
{
    TempDir dir;
    dir.write("alt.pdq", "alt\r\n");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that save can turn into an exception.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered. An ordinary user could not raise a lowered hard limit again,
    // and the tests that follow in this process would be stuck with it.
    tiny.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // An EXPECT goes on after a failure, so the limit and the signal handler are put back in
    // either case.
    EXPECT_THROW(TextFile::save(dir.file("alt.pdq"), {"ein ziemlich langes Wort", "und noch eins"}),
                 PlatformError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(dir.read("alt.pdq"), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"alt.pdq"});
}

TEST(TextFile, SaveOverDirectoryFails)
{
    TempDir dir;
    QDir(dir.path()).mkdir("ordner.pdq");
    EXPECT_THROW(TextFile::save(dir.file("ordner.pdq"), {"a"}), PlatformError);
}

TEST(TextFile, SaveIntoMissingDirectoryFails)
{
    TempDir dir;
    EXPECT_THROW(TextFile::save(dir.file("nirgends/x.pdq"), {"a"}), PlatformError);
}

TEST(TextFile, SaveLeavesNoTemporaryFileBehind)
{
    TempDir dir;
    TextFile::save(dir.file("a.pdq"), {"eins"});
    // The first save creates the file and the second replaces it, so both ways are covered by the
    // check of the folder.
    TextFile::save(dir.file("a.pdq"), {"zwei"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.pdq"});
    EXPECT_EQ(dir.read("a.pdq"), QByteArray("zwei\r\n"));
}

TEST(TextFile, SaveSweepsAwayWhatAKilledSaveOfTheSameFileLeft)
{
    TempDir dir;
    dir.write(".a.pdq.pbv-1x2y3z", "halb");   // a save killed before its rename
    dir.write(".b.pdq.pbv-1x2y3z", "fremd");  // another file's: its own save sweeps it
    dir.write("a.pdq.backup", "Sicherung");   // the user's, however it is named
    TextFile::save(dir.file("a.pdq"), {"eins"});
    // Hidden entries are listed because the leftovers begin with a dot. The brackets around the
    // list keep the macro from splitting it at its commas.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".b.pdq.pbv-1x2y3z", "a.pdq", "a.pdq.backup"}));
}

TEST(TextFile, SaveThroughALinkReplacesWhatItNamesAndKeepsTheLink)
{
    TempDir dir;
    TempDir elsewhere;
    elsewhere.write("ziel.pdq", "alt\r\n");
    // These rights are narrower than a new file usually gets, so the check below notices a
    // replacement that does not take over the old mode.
    QFile::setPermissions(elsewhere.file("ziel.pdq"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(elsewhere.file("ziel.pdq"), dir.file("a.pdq")));
    TextFile::save(dir.file("a.pdq"), {"neu"});
    EXPECT_TRUE(QFileInfo(dir.file("a.pdq")).isSymLink());
    EXPECT_EQ(elsewhere.read("ziel.pdq"), QByteArray("neu\r\n"));
    // Qt reports the rights of the current user beside those of the owner. The mask keeps the
    // digits for owner, group and others and drops the 0x0700 digit of the current user, which
    // would upset the comparison.
    const QFileDevice::Permissions ownerGroupOther{0x7077};
    EXPECT_EQ(QFile::permissions(elsewhere.file("ziel.pdq")) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
    // A temporary file would lie beside the link's target, so it is the target's folder that is
    // searched.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ziel.pdq"});
}

} // namespace
