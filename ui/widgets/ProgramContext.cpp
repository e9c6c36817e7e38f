/*
 * Stores what the windows share, and keeps the first font listing, so every later call returns
 * that same list.
 */
#include "ui/widgets/ProgramContext.h"

#include "platform/FontCatalog.h"

#include <utility>

ProgramContext::ProgramContext(Services& services_, QString programDir_)
    : services(services_), programDir(std::move(programDir_))
{
}

const QStringList& ProgramContext::fontList()
{
    if (!fontList_)
        fontList_ = trueTypeFaceNames();
    return *fontList_;
}
