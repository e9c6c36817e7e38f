#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Readers over the lines of the settings file, by zero-based line index; a
// missing line gives the default.
namespace SettingsFile {

template <typename T>
using Reader = T (*)(const QStringList& lines, qsizetype index, const T& fallback);

std::optional<std::int32_t> parseNumber(QStringView text);

std::int32_t ReadNumber(const QStringList& lines, qsizetype index, const std::int32_t& fallback);
// A number outside a byte counts as no usable line.
std::uint8_t ReadByte(const QStringList& lines, qsizetype index, const std::uint8_t& fallback);
QString ReadText(const QStringList& lines, qsizetype index, const QString& fallback);
bool ReadFlag(const QStringList& lines, qsizetype index, const bool& fallback);

} // namespace SettingsFile
