#include "ui/widgets/QtFont.h"

#include <QGuiApplication>
#include <QPalette>

namespace QtFont {

QFont toQFont(const FontSpec& spec)
{
    QFont font(spec.name);
    if (spec.pixelHeight > 0)
        font.setPixelSize(spec.pixelHeight);
    else if (spec.size > 0)
        font.setPointSize(spec.size);
    else if (spec.size < 0)
        font.setPixelSize(-spec.size); // a negative size is a height in pixels
    font.setBold(spec.style & FontSpec::Bold);
    font.setItalic(spec.style & FontSpec::Italic);
    font.setUnderline(spec.style & FontSpec::Underline);
    font.setStrikeOut(spec.style & FontSpec::StrikeOut);
    return font;
}

QColor toQColor(std::int32_t color)
{
    if (color == FontSpec::WindowTextColor)
        return QGuiApplication::palette().color(QPalette::WindowText);
    const auto bgr = std::uint32_t(color);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::int32_t fromQColor(const QColor& color)
{
    return std::int32_t(std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8
                        | std::uint32_t(color.blue()) << 16);
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(FontSpec::designFont().name,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

} // namespace QtFont
