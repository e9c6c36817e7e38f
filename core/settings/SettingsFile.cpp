#include "core/settings/SettingsFile.h"

#include "core/text/Cp1252.h"
#include "core/text/TextFile.h"
#include "core/words/DataSource.h"
#include "core/settings/LineReaders.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// The style is a byte: a number outside it counts as no usable line.
std::uint8_t readStyle(const QStringList& lines)
{
    const std::int32_t style = SettingsFile::ReadNumber(lines, 0, SettingsDefaults::FontStyle);
    return style >= 0 && style <= std::numeric_limits<std::uint8_t>::max() ? std::uint8_t(style)
                                                                           : SettingsDefaults::FontStyle;
}

// Only the first eight lines are read: a huge file is not decoded whole.
QByteArrayView firstLines(QByteArrayView bytes, int count)
{
    qsizetype end = 0;
    for (int line = 0; line < count && end < bytes.size(); ++line) {
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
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

QStringList lines(const SettingsRecord& record)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {
        QString::number(record.FontStyle),
        QString::number(record.FontColor),
        QString::number(record.FontSize),
        record.FontName,
        record.SourcePath,
        flag(record.RandomFont),
        flag(record.RandomSize),
        flag(record.ShowHints),
    };
}

QStringList readLines(QByteArrayView bytes)
{
    // As UTF-8 where it is, which the file is where the code page lacks a character.
    return WordList::fromFileBytes(firstLines(bytes, 8).toByteArray()).toStringList();
}

void LoadSettings(const QString& programDir, SettingsRecord& record, const WordList& builtInWords)
{
    const QString settingsPath = path(programDir);
    if (TextFile::exists(settingsPath)) {
        // A file that cannot be read ends here: every field keeps its initial value.
        const QStringList lines = readLines(TextFile::read(settingsPath));
        record.FontStyle = readStyle(lines);
        record.FontColor = ReadNumber(lines, 1, SettingsDefaults::FontColor);
        record.FontSize = ReadNumber(lines, 2, SettingsDefaults::FontSize);
        record.FontName = ReadText(lines, 3, SettingsDefaults::FontName);
        record.SourcePath = ReadText(lines, 4, SettingsDefaults::SourcePath);
        record.RandomFont = ReadFlag(lines, 5, SettingsDefaults::RandomFont);
        record.RandomSize = ReadFlag(lines, 6, SettingsDefaults::RandomSize);
        record.ShowHints = ReadFlag(lines, 7, SettingsDefaults::ShowHints);

        // Only where nothing is there: a folder or a pipe is refused when read.
        if (!QFileInfo::exists(record.SourcePath)) {
            // Set before writing, so a failed write still names the default source.
            record.SourcePath = DataSource::defaultSourcePath(programDir);
            DataSource::WriteDefaultSource(programDir, builtInWords);
        }
        // After the write: when it fails, the font stays the design font.
        record.fontInUse = true;
        return;
    }

    // Set before writing, so a failed write still names the default source.
    record.SourcePath = DataSource::defaultSourcePath(programDir);
    DataSource::WriteDefaultSource(programDir, builtInWords);
    record.takeFont({SettingsDefaults::FontName, SettingsDefaults::FontSize, 0, SettingsDefaults::FontStyle,
                     SettingsDefaults::FontColor});
    record.RandomFont = SettingsDefaults::RandomFont;
    record.RandomSize = SettingsDefaults::RandomSize;
    record.ShowHints = SettingsDefaults::ShowHints;
}

void SaveAll(const QString& programDir, const SettingsRecord& record, const WordList& words)
{
    // The data source first: when it cannot be written, the settings file
    // keeps naming the source it had.
    DataSource::save(record.SourcePath, words);
    TextFile::write(path(programDir), fileBytes(lines(record)));
}

QByteArray fileBytes(const QStringList& lines)
{
    const bool fits = std::none_of(lines.cbegin(), lines.cend(),
                                   [](const QString& line) { return Cp1252::firstUnencodable(line).has_value(); });
    QByteArray bytes = TextFile::format(lines);
    // Code page bytes that happen to be UTF-8 would be read as UTF-8.
    if (fits && !WordList::readsAsUtf8(bytes))
        return bytes;
    bytes.clear();
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace SettingsFile
