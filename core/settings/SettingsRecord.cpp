#include "core/settings/SettingsRecord.h"

#include <tuple>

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
    const auto values = [](const SettingsRecord& r) {
        return std::tie(r.FontStyle, r.FontColor, r.FontSize, r.FontName, r.SourcePath, r.RandomFont, r.RandomSize,
                        r.ShowHints);
    };
    return values(*this) == values(other);
}
