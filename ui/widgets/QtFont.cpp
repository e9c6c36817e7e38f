#include "ui/widgets/QtFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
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

QFont designQFont(int designPixels)
{
    // The design's texts as Liberation Sans (Arial's metrics) sets them at
    // the design's 11 pixels: what its controls were laid out for.
    static const QString reference = QStringLiteral(
        "Zufallsschriftart Speichern als... Wechseln... Vereinigen... Datenquelle Schriftgr\u00f6\u00dfe");
    constexpr qreal referenceWidth = 402.1;
    const FontSpec design = FontSpec::designFont();
    // A wider face standing in (DejaVu Sans where neither Liberation Sans nor
    // Arial is installed) is set smaller until the texts fit, to three
    // quarters at most; every size of the design shrinks alike.
    static const int fitting = [&] {
        QFont font(design.name);
        int pixels = design.pixelHeight;
        for (; pixels > design.pixelHeight * 3 / 4; --pixels) {
            font.setPixelSize(pixels);
            if (QFontMetricsF(font).horizontalAdvance(reference) <= referenceWidth + 0.5)
                break;
        }
        return pixels;
    }();
    QFont font(design.name);
    font.setPixelSize(std::max(1, (designPixels * fitting + design.pixelHeight / 2) / design.pixelHeight));
    return font;
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(FontSpec::designFont().name,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

} // namespace QtFont
