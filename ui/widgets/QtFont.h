#pragma once

#include "core/settings/FontSpec.h"

#include <QColor>
#include <QFont>

namespace QtFont {

// The settings' font and colour as Qt knows them. Sizes are points at the
// screen's logical resolution.
QFont toQFont(const FontSpec& spec);
QColor toQColor(std::int32_t color);
std::int32_t fromQColor(const QColor& color);

// The windows' design font is a Windows font; stand in for it with one of
// similar metrics so that every caption fits its control.
void installFontSubstitutes();
// The design font as the windows use it, at a size of the design (its own
// unless given): that size where the face standing in has the design's
// metrics, smaller where it is wider.
QFont designQFont(int designPixels = FontSpec::designFont().pixelHeight);

} // namespace QtFont
