/*
 * Sets up the window with its object name and the built-in words.
 */
#include "show/TfrmRozudav.h"

#include "settings/BuiltInWords.h"

TfrmRozudav* frmRozudav = nullptr;

TfrmRozudav::TfrmRozudav(Services& services)
    : GuardedForm(services), builtInWords_(::builtInWords())
{
    setObjectName(QStringLiteral("frmRozudav"));
}

void TfrmRozudav::FormCreate() {}
