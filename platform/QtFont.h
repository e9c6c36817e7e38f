#pragma once

#include "settings/FontSpec.h"

#include <QColor>
#include <QFont>

// The settings' font and colour as Qt knows them. Sizes are points at the
// screen's logical resolution.
QFont toQFont(const FontSpec& spec);
QColor toQColor(std::int32_t color);
std::int32_t fromQColor(const QColor& color);
