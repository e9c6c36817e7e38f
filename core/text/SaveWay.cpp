#include "core/text/SaveWay.h"

namespace SaveWay {

Way choose(const OldFile& old)
{
    if (!old.exists)
        return Way::Create;
    if (!old.regular || !old.userMayWrite)
        return Way::Refuse;
    // A new file would split the names, or belong to the saver.
    if (old.links > 1 || (!old.ownedByUser && !old.userIsAdmin))
        return Way::InPlace;
    return Way::Replace;
}

} // namespace SaveWay
