/*
 * Copies the four font values between a settings record and a font, with one method for each
 * direction.
 */
#include "settings/SettingsRecord.h"

void SettingsRecord::applyFontTo(FontSpec& font) const
{
    font.setName(FontName);
    font.setSize(FontSize);
    font.style = FontStyle;
    font.color = FontColor;
}

void SettingsRecord::takeFontFrom(const FontSpec& font)
{
    FontSize = font.size;
    FontName = font.name;
    FontColor = font.color;
    FontStyle = font.style;
}
