#pragma once

#include "core/settings/LineReaders.h"
#include "core/settings/SettingsRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <tuple>
#include <type_traits>

// The settings file line by line: the record's field each line holds, what a
// missing or unreadable line stands for, and its reader. A new setting is a
// field of the record and a row here; the file, the defaults and the
// comparison of records follow from the table.
namespace SettingsLines {

template <typename T>
struct Line {
    qsizetype index; // zero-based
    T SettingsRecord::*field;
    T fallback;
    SettingsFile::Reader<T> read;
};

inline const auto table = std::tuple{
    Line<std::uint8_t>{0, &SettingsRecord::FontStyle, 0, SettingsFile::ReadByte}, // plain
    Line<std::int32_t>{1, &SettingsRecord::FontColor, 0xFFFFFF, SettingsFile::ReadNumber}, // white
    Line<std::int32_t>{2, &SettingsRecord::FontSize, 18, SettingsFile::ReadNumber},
    Line<QString>{3, &SettingsRecord::FontName, QStringLiteral("Verdana"), SettingsFile::ReadText},
    Line<QString>{4, &SettingsRecord::SourcePath, QStringLiteral("MICHGIBTESNICHT"), SettingsFile::ReadText},
    Line<bool>{5, &SettingsRecord::RandomFont, false, SettingsFile::ReadFlag},
    Line<bool>{6, &SettingsRecord::RandomSize, false, SettingsFile::ReadFlag},
    Line<bool>{7, &SettingsRecord::ShowHints, true, SettingsFile::ReadFlag},
};

inline constexpr qsizetype count = std::tuple_size_v<std::remove_const_t<decltype(table)>>;

template <typename Visit>
void forEach(Visit&& visit)
{
    std::apply([&visit](const auto&... line) { (visit(line), ...); }, table);
}

// Every field from its line.
inline void read(const QStringList& lines, SettingsRecord& record)
{
    forEach([&](const auto& line) { record.*line.field = line.read(lines, line.index, line.fallback); });
}

} // namespace SettingsLines
