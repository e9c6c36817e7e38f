#pragma once

#include <QString>

#include <cstdint>

// A font as the settings know it, without any GUI type: the windows turn it
// into a real font. Colours are 0x00BBGGRR.
struct FontSpec {
    enum Style : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    // Stands for the system's window-text colour, which the design font uses;
    // it is no 0x00BBGGRR value and so never equals black.
    static constexpr std::int32_t WindowTextColor = std::int32_t(0x80000008u);

    QString name;
    std::int32_t size = 0;   // points; used when pixelHeight is 0
    std::int32_t pixelHeight = 0;
    std::uint8_t style = 0;
    std::int32_t color = 0;

    // The longest face name a font holds; longer names are cut.
    static constexpr qsizetype MaxFaceName = 31;

    // The font dialog's font before the settings reach it.
    static FontSpec designFont() { return {QStringLiteral("MS Sans Serif"), 8, 11, 0, WindowTextColor}; }

    void setName(const QString& faceName);
    void setSize(std::int32_t points)
    {
        size = points;
        pixelHeight = 0;
    }

    bool operator==(const FontSpec&) const = default;
};
