/*
 * Turns the four stored font values into a font to draw with and back, and lets the settings-line
 * table drive both the comparison and the defaults.
 */
#include "core/settings/SettingsRecord.h"

#include "core/settings/SettingsLines.h"

FontSpec SettingsRecord::font() const
{
    FontSpec font = FontSpec::designFont();
    if (!fontInUse)
        return font;
    // In this order: an empty name keeps the design font's.
    font.setName(FontName);
    font.setSize(FontSize);
    font.style = FontStyle;
    font.color = FontColor;
    return font;
}

void SettingsRecord::takeFont(const FontSpec& chosen)
{
    FontSize = chosen.size;
    FontName = chosen.name;
    FontColor = chosen.color;
    FontStyle = chosen.style;
    fontInUse = true;
}

bool SettingsRecord::operator==(const SettingsRecord& other) const
{
    bool same = true;
    // fontInUse has no row in the table, so two records that differ only there compare equal.
    SettingsLines::forEach([&](const auto& line) { same = same && this->*line.field == other.*line.field; });
    return same;
}

SettingsRecord SettingsRecord::defaults()
{
    SettingsRecord record;
    SettingsLines::read({}, record);
    return record;
}
