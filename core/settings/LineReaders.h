#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Readers over the lines of the settings file, by zero-based line index; a
// missing line gives the default.
namespace SettingsFile {

std::optional<std::int32_t> parseNumber(QStringView text);

std::int32_t ReadNumber(const QStringList& lines, qsizetype index, std::int32_t fallback);
QString ReadText(const QStringList& lines, qsizetype index, const QString& fallback);
bool ReadFlag(const QStringList& lines, qsizetype index, bool fallback);

} // namespace SettingsFile
