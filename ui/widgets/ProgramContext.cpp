#include "ui/widgets/ProgramContext.h"

#include "platform/FontCatalog.h"

#include <QWidget>

#include <utility>

ProgramContext::ProgramContext(Services& services_, QString programDir_)
    : services(services_), programDir(std::move(programDir_))
{
}

void ProgramContext::terminate()
{
    if (Form2)
        Form2->close();
}

const QStringList& ProgramContext::fontList()
{
    if (!fontList_)
        fontList_ = trueTypeFaceNames();
    return *fontList_;
}
