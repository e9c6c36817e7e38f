#pragma once

#include <QCoreApplication>
#include <QString>

// The directory of the running program file, ending in a separator. Qt takes
// it from the running process, not from argv[0] or the current directory.
inline QString programDirectory()
{
    return QCoreApplication::applicationDirPath() + u'/';
}
