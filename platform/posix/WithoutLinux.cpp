// A POSIX system other than Linux: no unnamed files, and attributes stay with
// the file they were set on.
#include "core/text/FileSystem.h"

namespace FileSystem {

bool copyAttributes(int, const QString&)
{
    return true;
}

int createUnnamed(const QString&)
{
    return -1;
}

bool giveName(int, const QString&)
{
    return false;
}

} // namespace FileSystem
