/*
 * Checks how settings and the word source are read from and written to text files in a temporary
 * directory. It starts with parseNumber and the readers that turn missing or bad lines into
 * defaults, then runs LoadSettings and SaveAll on real files. A settings line has its meaning by
 * position alone: style, colour, size, font name, source path, random font, random size, hints.
 * The failure cases look at the record and files after a PlatformError, so they fix the order of
 * steps inside both calls.
 */
#include "core/PlatformError.h"
#include "core/text/TextFile.h"
#include "core/settings/LineReaders.h"
#include "core/settings/SettingsFile.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;
using namespace SettingsFile;

// An empty value means the text must be rejected, which keeps a refused text apart from a parsed
// 0.
struct NumberCase {
    const char* name;
    QString text;
    std::optional<std::int32_t> value;
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, FollowsTheNumberRules)
{
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value);
}

// Decimal text must fit a signed 32-bit number, while hex text is taken as a 32-bit pattern:
// $FFFFFFFF gives -1, but $100000000 needs a 33rd bit and fails. The limit is on the value and not
// on the length, so leading zeros do no harm. Blanks are skipped in front only, and a tab is not
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    testing::Values(NumberCase{"Plain", "18", 18},
                    NumberCase{"LeadingBlanks", "   30", 30},
                    NumberCase{"TrailingBlankFails", "30 ", std::nullopt},
                    NumberCase{"LeadingTabFails", "\t30", std::nullopt},
                    NumberCase{"Plus", "+7", 7},
                    NumberCase{"Minus", "-7", -7},
                    NumberCase{"TwoSignsFail", "--7", std::nullopt},
                    NumberCase{"SignAloneFails", "-", std::nullopt},
                    NumberCase{"EmptyFails", "", std::nullopt},
                    NumberCase{"BlanksOnlyFail", "  ", std::nullopt},
                    NumberCase{"WordFails", "abc", std::nullopt},
                    NumberCase{"Max", "2147483647", 2147483647},
                    NumberCase{"Min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    NumberCase{"AboveMaxFails", "2147483648", std::nullopt},
                    NumberCase{"BelowMinFails", "-2147483649", std::nullopt},
                    NumberCase{"HugeFails", "99999999999999999999999", std::nullopt},
                    NumberCase{"LeadingZeros", "0000000000000018", 18},
                    NumberCase{"Hex", "$1F", 31},
                    NumberCase{"HexLower", "$ff", 255},
                    NumberCase{"HexAfterBlanks", "  $10", 16},
                    NumberCase{"HexAllOnes", "$FFFFFFFF", -1},
                    NumberCase{"HexLeadingZeros", "$000000000001", 1},
                    NumberCase{"HexNineDigitsFail", "$100000000", std::nullopt},
                    NumberCase{"DollarAloneFails", "$", std::nullopt},
                    NumberCase{"SignedHexFails", "-$1", std::nullopt},
                    NumberCase{"HexBadDigitFails", "$1G", std::nullopt},
                    NumberCase{"CPrefixFails", "0x10", std::nullopt},
                    NumberCase{"FullWidthDigitFails", QStringLiteral("１"), std::nullopt}),
    CaseName{});

// An empty line is not a missing one: ReadNumber falls back to its default, ReadText keeps the
// empty text, and ReadFlag gives false even where the default is true. Index 5 is past the end,
// where the default is returned.
TEST(LineReaders, MissingLineGivesDefaultAndPresentLineItsValue)
{
    const QStringList lines{"5", "", " 1", "1", "abc"};
    EXPECT_EQ(ReadNumber(lines, 0, 9), 5);
    EXPECT_EQ(ReadNumber(lines, 1, 9), 9);
    EXPECT_EQ(ReadNumber(lines, 4, 9), 9);
    EXPECT_EQ(ReadNumber(lines, 5, 9), 9);
    EXPECT_EQ(ReadText(lines, 1, "d"), "");
    EXPECT_EQ(ReadText(lines, 5, "d"), "d");
    EXPECT_FALSE(ReadFlag(lines, 2, true)); // a blank beside the 1
    EXPECT_TRUE(ReadFlag(lines, 3, false));
    EXPECT_FALSE(ReadFlag(lines, 4, true));
    EXPECT_FALSE(ReadFlag(lines, 1, true));
    EXPECT_TRUE(ReadFlag(lines, 5, true));
}

const QStringList kBuiltIn{"Abschiedswinker", "Beipackzettelleser"};

// Works in a temporary directory of its own; googletest builds a new fixture for each test, so
// neither files nor record carry over.
class LoadSettingsTest : public testing::Test {
protected:
    void writeSettings(const QStringList& lines) { TextFile::save(dir.file("paus42.cfg"), lines); }
    void load() { LoadSettings(dir.path(), record, kBuiltIn); }

    TempDir dir;
    SettingsRecord record;
};

// The kBuiltIn words are written out as the default source, but the default settings are not saved
// to paus42.cfg.
TEST_F(LoadSettingsTest, WithoutSettingsFileUsesDefaultsAndWritesOnlyTheDefaultSource)
{
    load();
    EXPECT_EQ(record.SourcePath, dir.file("standard.pdq"));
    EXPECT_EQ(record.FontName, "Verdana");
    EXPECT_EQ(record.FontSize, 18);
    EXPECT_EQ(record.FontColor, 0xFFFFFF);
    EXPECT_EQ(record.FontStyle, 0);
    EXPECT_FALSE(record.RandomFont);
    EXPECT_FALSE(record.RandomSize);
    EXPECT_TRUE(record.ShowHints);
    EXPECT_EQ(record.font(), (FontSpec{"Verdana", 18, 0, 0, 0xFFFFFF}));
    EXPECT_EQ(dir.read("standard.pdq"), QByteArray("Abschiedswinker\r\nBeipackzettelleser\r\n"));
    EXPECT_FALSE(dir.exists("paus42.cfg"));
}

TEST_F(LoadSettingsTest, ThreeLineFileFillsTheRestWithDefaults)
{
    writeSettings({"1", "255", "30"});
    load();
    EXPECT_EQ(record.FontStyle, 1);
    EXPECT_EQ(record.FontColor, 255);
    EXPECT_EQ(record.FontSize, 30);
    EXPECT_EQ(record.FontName, "Verdana");
    EXPECT_EQ(record.SourcePath, dir.file("standard.pdq"));
    EXPECT_TRUE(record.ShowHints);
    EXPECT_EQ(record.font(), (FontSpec{"Verdana", 30, 0, 1, 255}));
    EXPECT_TRUE(dir.exists("standard.pdq"));
}

TEST_F(LoadSettingsTest, ReadsAllEightLines)
{
    // The source has to exist before the load, since a path to a missing file is replaced with
    // standard.pdq.
    TextFile::save(dir.file("meine.pdq"), {"x"});
    writeSettings({"$0B", "  42", "$1F", "Courier", dir.file("meine.pdq"), "1", "1", "0", "neunte Zeile"});
    load();
    EXPECT_EQ(record, (SettingsRecord{11, 42, 31, "Courier", dir.file("meine.pdq"), true, true, false}));
    EXPECT_FALSE(dir.exists("standard.pdq"));
}

struct FieldCase {
    const char* name;
    QStringList lines;
    SettingsRecord expected; // SourcePath is always the default source here
};

class LoadSettingsFieldTest : public LoadSettingsTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(LoadSettingsFieldTest, ReadsWithDefaults)
{
    writeSettings(GetParam().lines);
    load();
    SettingsRecord expected = GetParam().expected;
    // The temporary directory does not exist yet when the case table is built, so its path is
    // filled in here.
    expected.SourcePath = dir.file("standard.pdq");
    EXPECT_EQ(record, expected);
}

// Style has to fit a byte: 255 is kept, while 256, $100 and -1 fall back to 0. Colour and size
// have no such range, so -5 and -3 go through. Only an exact 1 sets a flag; a blank on either side
// makes it false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsFieldTest,
    testing::Values(
        FieldCase{"ColorWordIsWhite", {"0", "abc"}, {0, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"SizeWithTrailingBlankIsDefault", {"0", "0", "30 "}, {0, 0, 18, "Verdana", {}, false, false, true}},
        FieldCase{"SizeWithLeadingBlank", {"0", "0", " 30"}, {0, 0, 30, "Verdana", {}, false, false, true}},
        FieldCase{"StyleAboveFifteenKept", {"17"}, {17, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"StyleMaxByte", {"255"}, {255, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"StyleNegativeIsDefault", {"-1"}, {0, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"StyleAboveByteIsDefault", {"256"}, {0, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"StyleHexAboveByteIsDefault", {"$100"}, {0, 0xFFFFFF, 18, "Verdana", {}, false, false, true}},
        FieldCase{"NegativeValuesPass", {"0", "-5", "-3"}, {0, -5, -3, "Verdana", {}, false, false, true}},
        FieldCase{"EmptyFontNameKept", {"0", "0", "9", ""}, {0, 0, 9, "", {}, false, false, true}},
        FieldCase{"FlagWithBlankIsFalse", {"0", "0", "9", "A", "x", "1 ", " 1", "1"}, {0, 0, 9, "A", {}, false, false, true}},
        FieldCase{"HintsOff", {"0", "0", "9", "A", "x", "0", "0", "0"}, {0, 0, 9, "A", {}, false, false, false}}),
    CaseName{});

TEST_F(LoadSettingsTest, EmptyFontNameLeavesTheDesignFontName)
{
    writeSettings({"0", "0", "12", ""});
    load();
    EXPECT_EQ(record.font().name, "MS Sans Serif");
    EXPECT_EQ(record.font().size, 12);
    EXPECT_EQ(record.font().pixelHeight, 0);
}

// font() cuts 40 characters to 31, but the record keeps all 40, so the name is not shortened in
// the settings.
TEST_F(LoadSettingsTest, LongFontNameIsCutInTheFontOnly)
{
    const QString longName(40, u'F');
    writeSettings({"0", "0", "12", longName});
    load();
    EXPECT_EQ(record.FontName, longName);
    EXPECT_EQ(record.font().name, QString(31, u'F'));
}

// Filling the fields does not put them into use: font() stays at the design font until takeFont or
// a completed LoadSettings.
TEST(SettingsRecord, FontIsTheDesignFontUntilOneIsChosenThenFollowsTheSameRules)
{
    SettingsRecord record{0, 0, 12, "Arial", {}, false, false, false};
    EXPECT_EQ(record.font(), FontSpec::designFont()); // values not in use yet
    record.takeFont({QString(40, u'G'), 20, 11, FontSpec::Italic, 0x0000FF});
    EXPECT_EQ(record.FontName, QString(40, u'G')); // written as chosen
    EXPECT_EQ(record.font(), (FontSpec{QString(FontSpec::MaxFaceName, u'G'), 20, 0, FontSpec::Italic, 0x0000FF}));
}

// The named source is missing, so the load falls back to standard.pdq. A file already there may
// hold the user's own words and must not be replaced with the built-in ones.
TEST_F(LoadSettingsTest, ExistingStandardSourceIsKept)
{
    dir.write("standard.pdq", "Eigenes Wort\r\n");
    writeSettings({"0", "0", "12", "Arial", dir.file("verschoben/weg.pdq")});
    load();
    EXPECT_EQ(record.SourcePath, dir.file("standard.pdq"));
    EXPECT_EQ(dir.read("standard.pdq"), QByteArray("Eigenes Wort\r\n"));
}

// Fixes the order inside LoadSettings: the flag is read and SourcePath switched to the default
// before the write that throws, while the font comes into use only after it. So RandomFont is
// true, yet font() is still the design font.
TEST_F(LoadSettingsTest, FailedDefaultSourceWriteKeepsItsPathAndTheDesignFont)
{
    QDir(dir.path()).mkdir("standard.pdq"); // nothing can be written there
    writeSettings({"1", "255", "30", "Arial", "fehlt.pdq", "1"});
    try {
        load();
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), "Datei " + dir.file("standard.pdq") + " kann nicht erstellt werden");
    }
    EXPECT_EQ(record.SourcePath, dir.file("standard.pdq"));
    EXPECT_TRUE(record.RandomFont);
    EXPECT_EQ(record.font(), FontSpec::designFont());
}

// Without a settings file the default source is written before the defaults are filled in, so a
// failed write leaves size 0 and not 18, and ShowHints false and not true.
TEST_F(LoadSettingsTest, FailureWithoutSettingsFileLeavesFieldsInitial)
{
    QDir(dir.path()).mkdir("standard.pdq");
    EXPECT_THROW(load(), PlatformError);
    EXPECT_EQ(record, (SettingsRecord{0, 0, 0, "", dir.file("standard.pdq"), false, false, false}));
    EXPECT_EQ(record.font(), FontSpec::designFont());
}

// Words go out unchanged, the empty one and the blanks around zwei included. The empty font name
// still takes up the fourth line, which keeps the later lines at their positions.
TEST(SaveAll, WritesWordsThenEightLines)
{
    TempDir dir;
    const SettingsRecord record{17, -5, 30, "", dir.file("w.pdq"), true, false, true};
    SaveAll(dir.path(), record, {"eins", "", " zwei "});
    EXPECT_EQ(dir.read("w.pdq"), QByteArray("eins\r\n\r\n zwei \r\n"));
    EXPECT_EQ(dir.read("paus42.cfg"),
              QByteArray("17\r\n-5\r\n30\r\n\r\n") + dir.file("w.pdq").toLocal8Bit() + "\r\n1\r\n0\r\n1\r\n");
}

TEST(SaveAll, EmptyListGivesEmptyFile)
{
    TempDir dir;
    SaveAll(dir.path(), {0, 0, 0, "", dir.file("leer.pdq"), false, false, false}, {});
    EXPECT_EQ(dir.read("leer.pdq"), QByteArray());
}

// The source is written first, so its failure throws before paus42.cfg is touched. The path fails
// because the directory nirgends was never made.
TEST(SaveAll, FailedSourceWriteLeavesSettingsFileUntouched)
{
    TempDir dir;
    dir.write("paus42.cfg", "alt\r\n");
    EXPECT_THROW(SaveAll(dir.path(), {0, 0, 0, "", dir.file("nirgends/x.pdq"), false, false, false}, {"a"}),
                 PlatformError);
    EXPECT_EQ(dir.read("paus42.cfg"), QByteArray("alt\r\n"));
}

// Each value differs from its default, so a field lost on the way would show. SaveAll also creates
// q.pdq, without which the load would switch SourcePath to standard.pdq.
TEST(SaveAll, RoundTripsThroughLoadSettings)
{
    TempDir dir;
    const SettingsRecord record{200, 0x123456, 44, QStringLiteral("Schrift mit Ümlaut"), dir.file("q.pdq"),
                                true, true, false};
    SaveAll(dir.path(), record, {"w"});
    SettingsRecord loaded;
    LoadSettings(dir.path(), loaded, kBuiltIn);
    EXPECT_EQ(loaded, record);
}

// The settings file stays in the code page where that holds every line, and
// is UTF-8 where it does not, or where its code page bytes would read as
// UTF-8; each reads back as written.
struct SettingsBytesCase {
    const char* name;
    QString folder; // of the data source, inside the program directory
    bool utf8;
};

class SettingsBytesTest : public testing::TestWithParam<SettingsBytesCase> {};

TEST_P(SettingsBytesTest, ReadBackAsWritten)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(GetParam().folder));
    const QString source = dir.file(GetParam().folder + QStringLiteral("/w.pdq"));
    const SettingsRecord record{1, 255, 30, QStringLiteral("DejaVu Sans"), source, true, false, true};
    SaveAll(dir.path(), record, {"w"});
    const QStringList lines = SettingsFile::lines(record);
    QByteArray expected;
    for (const QString& line : lines)
        expected += (GetParam().utf8 ? line.toUtf8() : QByteArray(line.toLatin1())) + "\r\n";
    EXPECT_EQ(dir.read("paus42.cfg"), expected);
    SettingsRecord loaded;
    LoadSettings(dir.path(), loaded, kBuiltIn);
    EXPECT_EQ(loaded, record);
}

// The Latin-1 bytes of Ã¤ are C3 A4, which is also valid UTF-8 for ä, so in the code page the path
// would read back as another folder. The ö of Wörter is the single byte F6, which is not valid
// UTF-8, so that file can stay as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBytesTest,
    testing::Values(SettingsBytesCase{"CodePageFolder", QStringLiteral("Wörter"), false},
                    SettingsBytesCase{"PolishFolder", QStringLiteral("Łódź"), true},
                    SettingsBytesCase{"CyrillicFolder", QStringLiteral("Пётр"), true},
                    SettingsBytesCase{"GreekFolder", QStringLiteral("Σοφία"), true},
                    SettingsBytesCase{"CodePageThatReadsAsUtf8", QStringLiteral("Ã¤"), true}),
    CaseName{});

} // namespace
