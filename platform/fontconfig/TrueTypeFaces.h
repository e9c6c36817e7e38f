#pragma once

#include <QString>

#include <fontconfig/fontconfig.h>

#include <functional>

namespace TrueTypeFaces {

// Calls visit for every installed TrueType font with its face name (its first
// family name, cut to the length a face name has) and its pattern, which holds
// FC_FAMILY and the one further property asked for (none if null). Visits
// nothing if fontconfig cannot start.
void forEach(const char* property, const std::function<void(const QString& face, FcPattern* font)>& visit);

} // namespace TrueTypeFaces
