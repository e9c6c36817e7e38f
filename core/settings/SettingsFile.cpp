#include "core/settings/SettingsFile.h"

#include "core/text/Cp1252.h"
#include "core/text/HeldEnd.h"
#include "core/text/TextFile.h"
#include "core/text/Utf8.h"
#include "core/words/DataSource.h"
#include "core/settings/SettingsLines.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString lineText(std::int32_t number)
{
    return QString::number(number);
}

QString lineText(const QString& text)
{
    return text;
}

QString lineText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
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
    QStringList text(SettingsLines::count);
    SettingsLines::forEach([&](const auto& line) { text[line.index] = lineText(record.*line.field); });
    return text;
}

QStringList readLines(QByteArrayView bytes)
{
    // As UTF-8 where it is, which the file is where the code page lacks a character.
    return TextFile::parseEitherForm(firstLines(bytes, int(SettingsLines::count)));
}

void LoadSettings(const QString& programDir, SettingsRecord& record, const WordList& builtInWords)
{
    const QString settingsPath = path(programDir);
    if (TextFile::exists(settingsPath)) {
        // A file that cannot be read ends here: every field keeps its initial value.
        SettingsLines::read(readLines(TextFile::read(settingsPath)), record);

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
    const QString source = DataSource::defaultSourcePath(programDir);
    record.SourcePath = source;
    DataSource::WriteDefaultSource(programDir, builtInWords);
    // The rest as a file without lines gives it, and the font in use.
    SettingsLines::read({}, record);
    record.SourcePath = source;
    record.fontInUse = true;
}

void SaveAll(const QString& programDir, const SettingsRecord& record, const WordList& words)
{
    // The data source first: when it cannot be written, the settings file
    // keeps naming the source it had. An end asked for meanwhile waits for
    // both, so that the settings never name a list that is not yet saved.
    const HeldEnd::WhileSaving saving;
    DataSource::save(record.SourcePath, words);
    TextFile::write(path(programDir), fileBytes(lines(record)));
}

QByteArray fileBytes(const QStringList& lines)
{
    const bool fits = std::none_of(lines.cbegin(), lines.cend(),
                                   [](const QString& line) { return Cp1252::firstUnencodable(line).has_value(); });
    QByteArray bytes = TextFile::format(lines);
    // Code page bytes that happen to be UTF-8 would be read as UTF-8.
    if (fits && !Utf8::isMultiByte(bytes))
        return bytes;
    bytes.clear();
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace SettingsFile
