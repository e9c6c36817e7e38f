#pragma once

#include "core/settings/FontSpec.h"
#include "core/settings/SettingsRecord.h"
#include "core/words/WordList.h"

#include <QString>
#include <QStringList>

// "paus42.cfg" in the program directory: eight lines, no keys, no header.
namespace SettingsFile {

QString path(const QString& programDir);

// The eight lines SaveAll writes.
QStringList lines(const SettingsRecord& record);

// The file's bytes: code page 1252 with CR LF, or UTF-8 where a line holds a
// character that the code page lacks (a path in "Łódź", say).
QByteArray fileBytes(const QStringList& lines);

// The lines LoadSettings reads: the first eight, decoded as UTF-8 where the
// bytes are, else as code page 1252.
QStringList readLines(QByteArrayView bytes);

// Fills the record from the settings file, falling back to the default data
// source. A file error ends it where it happened: what was set before stays,
// the rest keeps its initial value, and the font stays the design font.
void LoadSettings(const QString& programDir, SettingsRecord& record, const WordList& builtInWords);

// Writes the word list to the record's data source, then the settings file.
void SaveAll(const QString& programDir, const SettingsRecord& record, const WordList& words);

} // namespace SettingsFile
