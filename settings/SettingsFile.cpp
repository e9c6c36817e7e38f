/*
 * Loads and saves the settings, a text file of eight lines whose meaning lies in their order
 * alone. LoadSettings fills both the record and the font, from the file if there is one and from
 * the defaults otherwise. It also makes the record name the default word list, writing that list
 * if needed, when there is no settings file or the source it names does not exist. SaveAll writes
 * the words and then the settings.
 */
#include "settings/SettingsFile.h"

#include "platform/TextFile.h"
#include "settings/DataSource.h"
#include "settings/LineReaders.h"

#include <limits>

namespace {

const QString kDefaultFontName = QStringLiteral("Verdana");
// The fallback for the source line. As long as no file has this name, LoadSettings goes on to the
// default source.
const QString kMissingSource = QStringLiteral("MICHGIBTESNICHT");
constexpr std::int32_t kDefaultColor = 0xFFFFFF;
constexpr std::int32_t kDefaultSize = 18;

// The style is a byte: a number outside it counts as no usable line.
std::uint8_t readStyle(const QStringList& lines)
{
    // Checked before the cast, which would turn 257 into style 1; here it gives 0.
    const std::int32_t style = ReadNumber(lines, 0, 0);
    return style >= 0 && style <= std::numeric_limits<std::uint8_t>::max() ? std::uint8_t(style) : 0;
}

// Only the first eight lines are read: a huge file is not decoded whole.
QByteArrayView firstLines(QByteArrayView bytes, int count)
{
    qsizetype end = 0;
    for (int line = 0; line < count && end < bytes.size(); ++line) {
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Of a CR LF pair this skips the CR and the next step the LF, so the pair ends one line,
        // not two. With count 1, "ab\r\ncd" stops at 4 and gives "ab\r\n".
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        if (end < bytes.size())
            ++end;
    }
    return bytes.first(end);
}

} // namespace

namespace SettingsFile {

QString path(const QString& programDir)
{
    return programDir + QStringLiteral("paus42.cfg");
}

// LoadSettings reads these lines back by index, 0 to 7, so a change of order or number must be
// made there too, along with its limit of 8. The three flags come from the arguments, not from the
// record's own fields.
QStringList lines(const SettingsRecord& record, bool randomFont, bool randomSize, bool showHints)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {
        QString::number(record.FontStyle),
        QString::number(record.FontColor),
        QString::number(record.FontSize),
        record.FontName,
        record.SourcePath,
        flag(randomFont),
        flag(randomSize),
        flag(showHints),
    };
}

} // namespace SettingsFile

void LoadSettings(const QString& programDir, SettingsRecord& record, FontSpec& settingsFont,
                  const WordList& builtInWords)
{
    const QString settingsPath = SettingsFile::path(programDir);
    if (TextFile::exists(settingsPath)) {
        const QStringList lines = TextFile::parse(firstLines(TextFile::read(settingsPath), 8));
        record.FontStyle = readStyle(lines);
        record.FontColor = ReadNumber(lines, 1, kDefaultColor);
        record.FontSize = ReadNumber(lines, 2, kDefaultSize);
        record.FontName = ReadText(lines, 3, kDefaultFontName);
        record.SourcePath = ReadText(lines, 4, kMissingSource);
        record.RandomFont = ReadFlag(lines, 5, false);
        record.RandomSize = ReadFlag(lines, 6, false);
        record.ShowHints = ReadFlag(lines, 7, true);

        if (!TextFile::exists(record.SourcePath)) {
            // Set before writing, so a failed write still names the default source.
            record.SourcePath = DataSource::defaultSourcePath(programDir);
            DataSource::WriteDefaultSource(programDir, builtInWords);
        }
        // The record keeps the name as it was read, while setName cuts it to 31 characters and
        // ignores an empty one.
        settingsFont.setName(record.FontName);
        settingsFont.setSize(record.FontSize);
        settingsFont.style = record.FontStyle;
        settingsFont.color = record.FontColor;
        return;
    }

    record.SourcePath = DataSource::defaultSourcePath(programDir);
    DataSource::WriteDefaultSource(programDir, builtInWords);
    settingsFont.setSize(kDefaultSize);
    settingsFont.setName(kDefaultFontName);
    settingsFont.color = kDefaultColor;
    settingsFont.style = 0;
    // Taken back from the font rather than from the constants, so that the record holds what the
    // setters made of them.
    record.FontSize = settingsFont.size;
    record.FontName = settingsFont.name;
    record.FontColor = settingsFont.color;
    record.FontStyle = settingsFont.style;
    record.RandomFont = false;
    record.RandomSize = false;
    record.ShowHints = true;
}

void SaveAll(const QString& programDir, const SettingsRecord& record, const WordList& words,
             bool randomFont, bool randomSize, bool showHints)
{
    DataSource::save(record.SourcePath, words);
    TextFile::save(SettingsFile::path(programDir),
                   SettingsFile::lines(record, randomFont, randomSize, showHints));
}
