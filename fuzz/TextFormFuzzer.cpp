// The text form of data sources and the settings file, and the word list that
// reads data sources, on arbitrary file bytes.
#include "FuzzCheck.h"

#include "core/PlatformError.h"
#include "core/text/TextFile.h"
#include "core/words/DataSource.h"
#include "core/words/WordList.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QStringList lines = TextFile::parse(bytes);
    const QByteArray written = TextFile::format(lines);
    check(TextFile::parse(written) == lines, "lines read, written and read again are the same lines");
    check(TextFile::format(TextFile::parse(written)) == written, "bytes written, read and written again are the same bytes");
    for (const QString& line : lines)
        check(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(0)), "a line holds no line end and no NUL");

    const WordList words = WordList::fromFileBytes(bytes);
    check(words.cutAtNul() == bytes.contains('\0'), "the word list knows it was cut at a NUL byte");
    if (words.encoding() == WordList::Encoding::Cp1252)
        check(words.toStringList() == lines, "a word list in code page 1252 reads as the text form does");
    else // without the byte order mark, which only UTF-8 drops
        check(words.size() == TextFile::parse(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes).size(),
              "a word list in UTF-8 has the lines of the text form");

    // What a save would write, unless it refuses, must read back as the same words.
    QByteArray saved;
    try {
        saved = DataSource::fileBytes(QStringLiteral("fuzz.pdq"), words);
    } catch (const PlatformError&) {
        return 0;
    }
    const WordList reread = WordList::fromFileBytes(saved);
    check(reread.toStringList() == words.toStringList(), "saved words read back unchanged");
    check(DataSource::fileBytes(QStringLiteral("fuzz.pdq"), reread) == saved,
          "saved bytes, read and saved again, are the same bytes");
    return 0;
}
