#pragma once

#include "core/settings/FontSpec.h"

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
    // Whether the four font values make the font yet: set once they are
    // loaded or chosen. Until then the font is the design font.
    bool fontInUse = false;

    // The font that the show and the dialog's preview draw with, and the font
    // dialog starts from: the four font values by the font's rules.
    FontSpec font() const;
    // The font dialog's choice becomes the four values.
    void takeFont(const FontSpec& chosen);

    // The same settings, value for value, whether in use or not.
    bool operator==(const SettingsRecord& other) const;

    // Each value as a missing line of the settings file gives it.
    static SettingsRecord defaults();
};
