/*
 * Checks how a word list is read from file bytes, edited and written back. Reading settles the
 * list's form, that is its encoding, line end, byte order mark and whether the last line is ended,
 * and that form decides how words added later are stored. Two tables drive this: one pairs bytes
 * with the encoding and words they give, the other follows a file through a save and an added
 * word. The single tests after them cover characters the encoding lacks, conversion between forms,
 * merging and copying.
 */
#include "core/words/WordList.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;
using Encoding = WordList::Encoding;

struct EncodingCase {
    const char* name;
    // Bytes that include a NUL need an explicit length, as a plain literal would end at it.
    QByteArray bytes;
    Encoding encoding;
    QStringList words;
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, ReadsAsItsEncoding)
{
    const WordList list = WordList::fromFileBytes(GetParam().bytes);
    EXPECT_EQ(list.encoding(), GetParam().encoding);
    EXPECT_EQ(list.toStringList(), GetParam().words);
}

// Bytes count as UTF-8 only if the whole text up to the first NUL is valid; one bad sequence turns
// all of it into code page 1252. So "\xa4\xc3\xa4" reads as "¤Ã¤", although its last two bytes
// alone would be "ä". CR, LF and CR LF each end a line: "a\r\r\nb\rc\n" has a lone CR after "a",
// then a CR LF that ends an empty word, giving "a", "", "b", "c".
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingTest,
    testing::Values(
        EncodingCase{"AsciiIsCodePage", "Gans\r\n", Encoding::Cp1252, {"Gans"}},
        EncodingCase{"CodePageUmlauts", "G\xe4nse\r\nSch\xfc" "chterling", Encoding::Cp1252,
                     {QStringLiteral("Gänse"), QStringLiteral("Schüchterling")}},
        EncodingCase{"Utf8Umlauts", "G\xc3\xa4nse\nZ\xc3\xb6gerer\n", Encoding::Utf8,
                     {QStringLiteral("Gänse"), QStringLiteral("Zögerer")}},
        EncodingCase{"Utf8ByteOrderMarkDropped", "\xef\xbb\xbf" "Angsthase\r\n", Encoding::Utf8, {"Angsthase"}},
        // Only the file's own mark is dropped: one that begins a later line is part of its word.
        EncodingCase{"Utf8MarksOfLaterLinesKept", "Angsthase\n\xef\xbb\xbf\n\xef\xbb\xbf\xef\xbb\xbf" "Bange\n",
                     Encoding::Utf8, {"Angsthase", QStringLiteral("\uFEFF"), QStringLiteral("\uFEFF\uFEFFBange")}},
        EncodingCase{"Utf8FourBytes", "\xf0\x9f\x8d\x9e", Encoding::Utf8, {QString::fromUcs4(U"\U0001F35E", 1)}},
        EncodingCase{"OverlongIsCodePage", "\xc0\xae", Encoding::Cp1252, {QStringLiteral("À®")}},
        EncodingCase{"SurrogateIsCodePage", "\xed\xa0\x80", Encoding::Cp1252, {QStringLiteral("í\u00A0€")}},
        EncodingCase{"CutSequenceIsCodePage", "G\xc3", Encoding::Cp1252, {QStringLiteral("GÃ")}},
        EncodingCase{"LoneContinuationIsCodePage", "\xa4\xc3\xa4", Encoding::Cp1252, {QStringLiteral("¤Ã¤")}},
        EncodingCase{"Utf8BeforeNulOnly", QByteArray("G\xc3\xa4nse\0\xff", 8), Encoding::Utf8,
                     {QStringLiteral("Gänse")}},
        EncodingCase{"LineEndsAsEverywhere", "a\r\r\nb\rc\n", Encoding::Cp1252, {"a", "", "b", "c"}}),
    CaseName{});

// Leaves out 0, since a NUL ends the text, and CR and LF, since they would split the word, so the
// other 253 values form a single line.
QByteArray everyByteButLineEnds()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    }
    return bytes;
}

TEST(WordList, FileBytesComeBackByteForByte)
{
    // Five words: one with blanks at both ends, an empty one, the 253 byte values, a very long one
    // and "last". The byte values include some that code page 1252 leaves unassigned, such as
    // 0x81, and these must survive too.
    const QByteArray file = "  Blanks at both ends  \r\n\r\n" + everyByteButLineEnds() + "\r\n" +
                            QByteArray(10000, 'w') + "\r\nlast\r\n";
    const WordList list = WordList::fromFileBytes(file);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.encoding(), Encoding::Cp1252);
    EXPECT_EQ(list.toFileBytes(), file);
    // A list built from strings has the default form, code page 1252 with CR LF, which is also the
    // form of this file, so both ways give the same bytes.
    EXPECT_EQ(WordList(list.toStringList()).toFileBytes(), file);
}

// Each file is written back in the form it came in, its line ends, and a
// missing last one, included; a word added to it is stored in its encoding.
struct FormCase {
    const char* name;
    QByteArray file;
    // Differs from the file only where line ends are mixed, as a list keeps a single kind.
    QByteArray writtenBack; // unchanged, read then written
    QByteArray withUmlaut;  // with "Zögerer" added
};

class FileFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(FileFormTest, WrittenBackInItsOwnForm)
{
    const FormCase& form = GetParam();
    WordList list = WordList::fromFileBytes(form.file);
    EXPECT_EQ(list.toFileBytes(), form.writtenBack);
    EXPECT_EQ(WordList::fromFileBytes(list.toFileBytes()).form(), list.form()) << "the form survives a save";
    list.append(QStringLiteral("Zögerer"));
    EXPECT_EQ(list.toFileBytes(), form.withUmlaut);
    // The added word must not tip the detection: the new bytes still have to be read in the
    // encoding they were written in.
    EXPECT_EQ(WordList::fromFileBytes(list.toFileBytes()).toStringList(), list.toStringList());
}

// Plain ASCII fits both encodings, so its line end decides: LF gives UTF-8, CR LF the code page.
// Mixed ends go to the majority, so two LF against one CR LF become three LF, and a tie takes CR
// LF. Without a final line end, an added word gets a separator before it but no end after it:
// "Gans\nAngst" grows by "\n" and the word alone. A file with no line end at all offers none to
// copy, so CR LF is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileFormTest,
    testing::Values(
        FormCase{"AsciiWithLfTakesUtf8", "Gans\nHasenfuss\n", "Gans\nHasenfuss\n",
                 "Gans\nHasenfuss\nZ\xc3\xb6gerer\n"},
        FormCase{"AsciiWithCrLfTakesCodePage", "Gans\r\nAngst\r\n", "Gans\r\nAngst\r\n",
                 "Gans\r\nAngst\r\nZ\xf6gerer\r\n"},
        FormCase{"CodePageWithCrLf", "G\xe4nse\r\nHasenfu\xdf\r\n", "G\xe4nse\r\nHasenfu\xdf\r\n",
                 "G\xe4nse\r\nHasenfu\xdf\r\nZ\xf6gerer\r\n"},
        FormCase{"CodePageWithLf", "G\xe4nse\nHasenfu\xdf\n", "G\xe4nse\nHasenfu\xdf\n",
                 "G\xe4nse\nHasenfu\xdf\nZ\xf6gerer\n"},
        FormCase{"CodePageWithCr", "G\xe4nse\rAngst\r", "G\xe4nse\rAngst\r", "G\xe4nse\rAngst\rZ\xf6gerer\r"},
        FormCase{"Utf8WithLf", "G\xc3\xa4nse\nHasenfu\xc3\x9f\n", "G\xc3\xa4nse\nHasenfu\xc3\x9f\n",
                 "G\xc3\xa4nse\nHasenfu\xc3\x9f\nZ\xc3\xb6gerer\n"},
        FormCase{"Utf8WithByteOrderMarkAndCrLf", "\xef\xbb\xbfG\xc3\xa4nse\r\nAngst\r\n",
                 "\xef\xbb\xbfG\xc3\xa4nse\r\nAngst\r\n", "\xef\xbb\xbfG\xc3\xa4nse\r\nAngst\r\nZ\xc3\xb6gerer\r\n"},
        FormCase{"Utf8WithByteOrderMarkAndLf", "\xef\xbb\xbf" "Angst\n", "\xef\xbb\xbf" "Angst\n",
                 "\xef\xbb\xbf" "Angst\nZ\xc3\xb6gerer\n"},
        FormCase{"MixedTakesTheMostLf", "Gans\nAngst\r\nHase\n", "Gans\nAngst\nHase\n",
                 "Gans\nAngst\nHase\nZ\xc3\xb6gerer\n"},
        FormCase{"MixedTakesTheMostCrLf", "G\xe4nse\r\nAngst\nHase\r\n", "G\xe4nse\r\nAngst\r\nHase\r\n",
                 "G\xe4nse\r\nAngst\r\nHase\r\nZ\xf6gerer\r\n"},
        FormCase{"MixedTieTakesCrLf", "Gans\r\nAngst\n", "Gans\r\nAngst\r\n", "Gans\r\nAngst\r\nZ\xf6gerer\r\n"},
        FormCase{"NoFinalLineEnd", "Gans\nAngst", "Gans\nAngst", "Gans\nAngst\nZ\xc3\xb6gerer"},
        FormCase{"Utf8WithoutAnyEnd", "G\xc3\xa4nse", "G\xc3\xa4nse", "G\xc3\xa4nse\r\nZ\xc3\xb6gerer"},
        FormCase{"EmptyTakesTheProgramsForm", "", "", "Z\xf6gerer\r\n"},
        FormCase{"Utf8BeyondTheCodePage", "Gr\xc5\x91" "f\n", "Gr\xc5\x91" "f\n", "Gr\xc5\x91" "f\nZ\xc3\xb6gerer\n"}),
    CaseName{});

// Without a final line end, an empty last word still needs one to read back.
TEST(WordList, AnEmptyLastWordKeepsItsLineEnd)
{
    WordList list = WordList::fromFileBytes("a\n\nb");
    // Leaves "a" and an empty word in a list without a final line end. Written as "a\n", it would
    // read back as "a" alone, hence the second "\n".
    list.removeAt(2);
    EXPECT_EQ(list.toFileBytes(), QByteArray("a\n\n"));
    EXPECT_EQ(WordList::fromFileBytes(list.toFileBytes()).toStringList(), (QStringList{"a", ""}));
}

TEST(WordList, AUtf8ListHoldsWhatTheCodePageCannot)
{
    WordList list = WordList::fromFileBytes("Gans\nGr\xc5\x91" "f\n");
    EXPECT_EQ(list.at(1), QStringLiteral("Grőf"));
    EXPECT_EQ(list.firstUnstorable(), std::nullopt);
    // Asks about an encoding other than the list's own, which tells whether a conversion would
    // lose a character before it is tried.
    EXPECT_EQ(list.firstNotIn(Encoding::Cp1252), U'ő');
    EXPECT_TRUE(list.canStore(QStringLiteral("Łódź")));
    list.append(QStringLiteral("Łódź"));
    EXPECT_EQ(list.toFileBytes(), QByteArray("Gans\nGr\xc5\x91" "f\n\xc5\x81\xc3\xb3\x64\xc5\xba\n"));
}

TEST(WordList, ACodePageListNeverWritesWhatItCannotHold)
{
    WordList list = WordList::fromFileBytes("G\xe4nse\r\n");
    EXPECT_TRUE(list.canStore(QStringLiteral("Zögerer")));
    EXPECT_FALSE(list.canStore(QStringLiteral("Grőf")));
    // Appending does not refuse the word, nor does it switch the list to UTF-8.
    list.append(QStringLiteral("Grőf"));
    EXPECT_EQ(list.toStringList(), (QStringList{QStringLiteral("Gänse"), QStringLiteral("Grőf")}));
    EXPECT_EQ(list.encoding(), Encoding::Cp1252);
    EXPECT_EQ(list.firstUnstorable(), U'ő');
    // One character that cannot be stored empties the whole result, not just its word. An empty
    // list gives the same empty bytes, so callers must ask firstUnstorable() to tell the two
    // apart.
    EXPECT_TRUE(list.toFileBytes().isEmpty());
}

TEST(WordList, InTheProgramsFormAUtf8ListIsCodePageWithCrLf)
{
    const WordList utf8 = WordList::fromFileBytes("\xef\xbb\xbfG\xc3\xa4nse\n\xe2\x82\xac\n");
    // The empty braces stand for the default form, so the byte order mark goes, LF becomes CR LF
    // and the three bytes of "€" become 0x80.
    const WordList asNew = utf8.inForm({});
    EXPECT_EQ(asNew.toFileBytes(), QByteArray("G\xe4nse\r\n\x80\r\n"));
    EXPECT_EQ(asNew.toStringList(), utf8.toStringList());
    // Converting back with the first list's form restores the mark and the LF ends.
    EXPECT_EQ(utf8.inForm({}).inForm(utf8.form()).toFileBytes(), utf8.toFileBytes());
}

TEST(WordList, EditsKeepOrderAndDuplicates)
{
    WordList list = WordList::fromFileBytes("a\r\nb\r\nc\r\n");
    list.append("b");
    list.append(" d ");
    list.removeAt(0);
    // Indexes shift after each removal: with "a" gone the list is b, c, b, " d ", so 1 now means
    // "c".
    list.removeAt(1);
    EXPECT_EQ(list.toStringList(), (QStringList{"b", "b", " d "}));
    EXPECT_EQ(list.toFileBytes(), QByteArray("b\r\nb\r\n d \r\n"));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.toFileBytes().isEmpty());
}

TEST(WordList, MergingItselfDoublesTheNonEmptyWords)
{
    WordList list = WordList::fromFileBytes("a\r\n\r\nb\r\n");
    EXPECT_EQ(list.nonEmptyCount(), 2);
    // Source and target are the same list here, so only the words present at the start may be
    // added, or the merge would feed on its own additions. The empty word already there stays, but
    // is not added again.
    list.appendNonEmpty(list);
    EXPECT_EQ(list.toStringList(), (QStringList{"a", "", "b", "a", "b"}));
}

TEST(WordList, MergingAcrossEncodingsDecodesEachWord)
{
    WordList list = WordList::fromFileBytes("G\xe4nse\r\n");
    // Words are carried over as characters, not bytes: "ö" arrives as C3 B6 and is written as F6,
    // because the receiving list keeps its own form.
    list.appendNonEmpty(WordList::fromFileBytes("\nZ\xc3\xb6gerer\n"));
    EXPECT_EQ(list.toStringList(), (QStringList{QStringLiteral("Gänse"), QStringLiteral("Zögerer")}));
    EXPECT_EQ(list.toFileBytes(), QByteArray("G\xe4nse\r\nZ\xf6gerer\r\n"));
}

TEST(WordList, CopiesAreIndependent)
{
    WordList original = WordList::fromFileBytes("a\r\nb\r\n");
    // Taken before the edits, so it shows that neither a removal nor an addition reaches a copy.
    const WordList copy = original;
    original.removeAt(0);
    original.append("c");
    EXPECT_EQ(copy.toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(original.toStringList(), (QStringList{"b", "c"}));
}

} // namespace
