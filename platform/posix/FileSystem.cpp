/*
 * The POSIX calls needed to replace a file without losing its owner, group or mode. inspect
 * records these from the old file, takeOwner and takeMode put them on an open descriptor, and
 * writeAll, sync, replace and syncFolder bring the bytes and then the name to disk.
 */
#include "core/text/FileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

OldFile inspect(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    OldFile old;
    struct stat info {};
    // lstat describes a symbolic link itself, not its target, so regular is false for a link.
    old.facts.exists = ::lstat(native.constData(), &info) == 0;
    if (!old.facts.exists)
        return old;
    // As open() would decide it, with the effective ids: renaming over a file
    // only asks the folder, which would let a save replace a read-only file.
    old.facts.userMayWrite = ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
    old.facts.regular = S_ISREG(info.st_mode);
    old.facts.links = info.st_nlink;
    old.facts.ownedByUser = info.st_uid == ::geteuid();
    old.facts.userIsAdmin = ::geteuid() == 0;
    old.owner = info.st_uid;
    old.group = info.st_gid;
    old.mode = info.st_mode;
    return old;
}

bool takeOwner(int fd, const OldFile& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // Ids that already match need no fchown, which an ordinary user may be refused.
    return (now.st_uid == old.owner && now.st_gid == old.group) || ::fchown(fd, old.owner, old.group) == 0;
}

// Belongs after takeOwner: a change of owner can clear the set-user-ID and set-group-ID bits,
// which 07777 includes.
bool takeMode(int fd, const OldFile& old)
{
    return ::fchmod(fd, mode_t(old.mode & 07777)) == 0;
}

bool sync(int fd)
{
    return ::fsync(fd) == 0;
}

// A rename is recorded in the folder, so syncing the file alone does not make the new name last.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool replace(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

void close(int fd)
{
    ::close(fd);
}

} // namespace FileSystem
