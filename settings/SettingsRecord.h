#pragma once

#include <QString>

#include <cstdint>

// Everything the user can set; the order is that of the settings file's lines.
// Before the file is read, texts are empty, numbers zero and flags false.
struct SettingsRecord {
    std::uint8_t FontStyle = 0;
    std::int32_t FontColor = 0;
    std::int32_t FontSize = 0;
    QString FontName;
    QString SourcePath;
    bool RandomFont = false;
    bool RandomSize = false;
    bool ShowHints = false;

    bool operator==(const SettingsRecord&) const = default;
};
