#pragma once

#include <QStringList>

// The face names of the installed TrueType fonts, one per family, in the order
// fontconfig lists them; each at most 31 characters.
QStringList trueTypeFaceNames();
