// The settings file's line readers and LoadSettings on arbitrary file bytes.
#include "FuzzCheck.h"

#include "core/text/TextFile.h"
#include "core/words/BuiltInWords.h"
#include "core/settings/LineReaders.h"
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

namespace {

// What stays the same from one input to the next. dir must be declared before path, which is built
// from it; the trailing slash lets a file name be appended directly. The folder is deleted with
// the object.
struct ProgramDir {
    QTemporaryDir dir;
    QString path = dir.path() + u'/';
    WordList builtIn = builtInWords();
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The condition itself opens and writes, so it must be evaluated even where nobody looks at
    // the result. Truncating keeps the tail of a longer earlier input out, and the QFile closes on
    // return, before LoadSettings reads.
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
          "the settings file can be written");
}

} // namespace

using namespace SettingsFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once per process, as a new folder for each input would slow the fuzzing.
    static ProgramDir program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QStringList lines = TextFile::parse(bytes);
    // Runs one index past the end, so that a missing line is tried too, even when there are no
    // lines at all.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        const bool present = i < lines.size();
        const QString line = present ? lines[i] : QString();
        const std::optional<std::int32_t> number = parseNumber(line);
        check(ReadNumber(lines, i, 4711) == (present ? number.value_or(4711) : 4711),
              "ReadNumber is the line's number or the default");
        // An empty line that is there reads as empty, not as the default.
        check(ReadText(lines, i, QStringLiteral("x")) == (present ? line : QStringLiteral("x")),
              "ReadText is the line or the default");
        // The default counts only for a missing line: "0" or "true" gives false here although the
        // default is true.
        check(ReadFlag(lines, i, true) == (present ? line == QLatin1String("1") : true), "ReadFlag is true for 1 alone");
        if (number)
            check(parseNumber(QString::number(*number)) == number, "a number read and written reads as itself");
    }

    writeFile(SettingsFile::path(program.path), bytes);
    SettingsRecord record;
    LoadSettings(program.path, record, program.builtIn);
    // As LoadSettings reads them: the first eight lines, in UTF-8 where they are.
    const QStringList loaded = SettingsFile::readLines(bytes);
    check(QFileInfo::exists(record.SourcePath), "the data source exists after loading");
    const std::int32_t style = ReadNumber(loaded, 0, 0);
    // A number outside 0 to 255 gives style 0 and is not cut to its low byte: 300 becomes 0, not
    // 44.
    check(record.FontStyle == (style >= 0 && style <= 255 ? style : 0), "the style is the first line's byte");
    check(record.FontColor == ReadNumber(loaded, 1, 16777215), "the colour is the second line");
    check(record.FontSize == ReadNumber(loaded, 2, 18), "the size is the third line");
    check(record.FontName == ReadText(loaded, 3, QStringLiteral("Verdana")), "the font name is the fourth line");
    // Either path passes here; that the chosen one exists is checked above.
    check(record.SourcePath == ReadText(loaded, 4, QStringLiteral("MICHGIBTESNICHT"))
              || record.SourcePath == program.path + QStringLiteral("standard.pdq"),
          "the data source is the fifth line or the default");
    check(record.RandomFont == ReadFlag(loaded, 5, false) && record.RandomSize == ReadFlag(loaded, 6, false)
              && record.ShowHints == ReadFlag(loaded, 7, true),
          "the flags are the last three lines");

    // What SaveAll would write loads as the same record.
    writeFile(SettingsFile::path(program.path), SettingsFile::fileBytes(SettingsFile::lines(record)));
    // A fresh record, so that a field the second load leaves out shows up instead of keeping its
    // value from the first.
    SettingsRecord reloaded;
    LoadSettings(program.path, reloaded, program.builtIn);
    check(reloaded == record, "the settings written load as the same record");
    check(reloaded.font() == record.font(), "the settings written give the same font");
    return 0;
}
