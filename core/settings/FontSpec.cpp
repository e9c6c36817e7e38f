#include "core/settings/FontSpec.h"

void FontSpec::setName(const QString& faceName)
{
    // A font keeps its name for an empty one.
    if (!faceName.isEmpty())
        name = faceName.left(MaxFaceName);
}
