// What only Linux has of the file system.
#include "core/text/FileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace FileSystem {

// Every attribute, the access list (system.posix_acl_access) among them. A
// list the new file took from its folder's default goes where the old file had none.
bool copyAttributes(int fd, const QString& oldPath)
{
    const QByteArray native = QFile::encodeName(oldPath);
    QByteArray names(1024, Qt::Uninitialized);
    ssize_t length;
    while ((length = ::llistxattr(native.constData(), names.data(), size_t(names.size()))) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    if (length < 0)
        return errno == ENOTSUP;
    bool hadAccessList = false;
    QByteArray value(256, Qt::Uninitialized);
    for (qsizetype at = 0; at < length;) {
        const char* name = names.constData() + at;
        at += qsizetype(std::strlen(name)) + 1;
        hadAccessList = hadAccessList || std::strcmp(name, "system.posix_acl_access") == 0;
        ssize_t size;
        while ((size = ::lgetxattr(native.constData(), name, value.data(), size_t(value.size()))) < 0
               && errno == ERANGE)
            value.resize(value.size() * 4);
        if (size < 0 || ::fsetxattr(fd, name, value.constData(), size_t(size), 0) != 0)
            return false;
    }
    return hadAccessList || ::fremovexattr(fd, "system.posix_acl_access") == 0 || errno == ENODATA
           || errno == ENOTSUP;
}

int createUnnamed(const QString& folder)
{
    // Fails also where the file system has no unnamed files.
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool giveName(int fd, const QString& path)
{
    // Without /proc mounted this fails, and the save takes the named way.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace FileSystem
