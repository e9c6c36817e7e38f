#include "settings/FontSpec.h"

void FontSpec::setName(const QString& faceName)
{
    // A font keeps its name for an empty one, and holds at most 31 characters.
    constexpr qsizetype kMaxFaceName = 31;
    if (!faceName.isEmpty())
        name = faceName.left(kMaxFaceName);
}
