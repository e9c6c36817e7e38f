#include "core/text/WholeFile.h"

#include "core/PlatformError.h"
#include "core/text/SaveWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace WholeFile {
namespace {

enum class Outcome {
    Done,
    Failed,         // the content could not be written: the disk is full, say
    FolderRefuses,  // no new file in the folder, or none may replace the target there
    KeepsLess,      // the new file cannot have all that the old one has
};

struct Target {
    QString path; // the file at the end of a chain of links, or the file itself
    QString folder;
    QString name;
    QByteArray native;
    bool exists;
#if defined(Q_OS_UNIX)
    struct stat old; // where it exists
#endif
};

// Follows a chain of links to its last entry, which is written: a link on the
// way is never replaced by a file.
Target resolve(const QString& path)
{
    QFileInfo file(QFileInfo(path).absoluteFilePath());
    for (int hop = 0; hop < 40 && file.isSymLink(); ++hop)
        file = QFileInfo(file.symLinkTarget());
    Target target{};
    target.path = file.absoluteFilePath();
    target.folder = file.absolutePath();
    target.name = file.fileName();
    target.native = QFile::encodeName(target.path);
#if defined(Q_OS_UNIX)
    target.exists = ::lstat(target.native.constData(), &target.old) == 0;
#else
    target.exists = file.exists() || file.isSymLink();
#endif
    return target;
}

// As open() would decide it, with the effective ids: renaming over a file
// only asks the folder, which would let a save replace a read-only file.
bool userMayWrite(const Target& target)
{
#if defined(Q_OS_UNIX)
    return ::faccessat(AT_FDCWD, target.native.constData(), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(target.path).isWritable();
#endif
}

SaveWay::OldFile factsOf(const Target& target)
{
    SaveWay::OldFile old;
    old.exists = target.exists;
    if (!target.exists)
        return old;
    old.userMayWrite = userMayWrite(target);
#if defined(Q_OS_UNIX)
    old.regular = S_ISREG(target.old.st_mode);
    old.links = target.old.st_nlink;
    old.ownedByUser = target.old.st_uid == ::geteuid();
    old.userIsAdmin = ::geteuid() == 0;
#else
    old.regular = QFileInfo(target.path).isFile();
#endif
    return old;
}

#if defined(Q_OS_LINUX)
// Every attribute, the access list (system.posix_acl_access) among them. A
// list the new file took from its folder's default goes where the old file had none.
bool copyAttributes(int fd, const Target& target)
{
    QByteArray names(1024, Qt::Uninitialized);
    ssize_t length;
    while ((length = ::llistxattr(target.native.constData(), names.data(), size_t(names.size()))) < 0 && errno == ERANGE)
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
        while ((size = ::lgetxattr(target.native.constData(), name, value.data(), size_t(value.size()))) < 0
               && errno == ERANGE)
            value.resize(value.size() * 4);
        if (size < 0 || ::fsetxattr(fd, name, value.constData(), size_t(size), 0) != 0)
            return false;
    }
    return hadAccessList || ::fremovexattr(fd, "system.posix_acl_access") == 0 || errno == ENODATA
           || errno == ENOTSUP;
}
#endif

// Gives the new file the old one's owner, group, mode, access lists and
// other attributes; false where one of them cannot be given.
bool copyMetadata(int fd, const Target& target)
{
#if defined(Q_OS_UNIX)
    const struct stat& old = target.old;
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // The owner only changes for the administrator; the group where the user is in it.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
#if defined(Q_OS_LINUX)
    if (!copyAttributes(fd, target))
        return false;
#endif
    // Last: the mode's group bits are the access list's mask.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
#else
    Q_UNUSED(fd);
    Q_UNUSED(target);
    return true;
#endif
}

// A named temporary's name: hidden and made from the target's, so that the
// next write of the target finds one a kill left, and no file of the user's
// is named so.
QString temporaryPrefix(const Target& target)
{
    return u'.' + target.name + QStringLiteral(".pbv-");
}

QString temporaryName(const Target& target)
{
    return target.folder + u'/' + temporaryPrefix(target)
           + QString::number(QRandomGenerator::global()->generate(), 36);
}

void removeLeftovers(const Target& target)
{
    const QDir dir(target.folder);
    for (const QString& name : dir.entryList({temporaryPrefix(target) + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

bool syncToDisk(int fd)
{
#if defined(Q_OS_UNIX)
    return ::fsync(fd) == 0;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

// So that a rename reaches the disk with the content it names.
void syncFolder(const Target& target)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(target.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(target);
#endif
}

// Replaces the target in one step: there is always either the old file or the new one.
bool replace(const QString& from, const Target& target)
{
#if defined(Q_OS_WIN)
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target.path).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), target.native.constData()) == 0;
#endif
}

#if defined(Q_OS_LINUX)
bool writeAll(int fd, QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// The content in a file that has no name until it is complete and on the
// disk, so a kill before leaves nothing. It then takes the target's name, or,
// over an existing target, a temporary name that it leaves at once.
Outcome writeUnnamed(const Target& target, QByteArrayView bytes)
{
    const int fd = ::open(QFile::encodeName(target.folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Outcome::FolderRefuses; // or the file system has no unnamed files: the named way tells
    // After the content, whose writing would clear set-id bits. Unnamed, the
    // file vanishes as it is closed.
    if (!writeAll(fd, bytes)) {
        ::close(fd);
        return Outcome::Failed;
    }
    if (target.exists && !copyMetadata(fd, target)) {
        ::close(fd);
        return Outcome::KeepsLess;
    }
    if (!syncToDisk(fd)) {
        ::close(fd);
        return Outcome::Failed;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    bool done = !target.exists
           && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.native.constData(), AT_SYMLINK_FOLLOW) == 0;
    if (!done) {
        const QString name = temporaryName(target);
        const QByteArray nativeName = QFile::encodeName(name);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, nativeName.constData(), AT_SYMLINK_FOLLOW) != 0) {
            ::close(fd);
            return Outcome::FolderRefuses; // without /proc: the named way
        }
        done = replace(name, target);
        if (!done)
            ::unlink(nativeName.constData());
    }
    ::close(fd);
    return done ? Outcome::Done : Outcome::FolderRefuses;
}
#endif

Outcome writeNamed(const Target& target, QByteArrayView bytes)
{
    QFile file;
    for (int attempt = 0;; ++attempt) {
        file.setFileName(temporaryName(target));
        // Unbuffered, so that a short write (a full disk) shows in write()'s result.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // Only a name already taken is worth another try.
        if (attempt == 9 || !QFileInfo::exists(file.fileName()))
            return Outcome::FolderRefuses;
    }
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size();
    const bool kept = !written || !target.exists || copyMetadata(file.handle(), target);
    const bool done = written && kept && syncToDisk(file.handle());
    file.close();
    if (!done) {
        file.remove();
        return kept ? Outcome::Failed : Outcome::KeepsLess;
    }
    if (!replace(file.fileName(), target)) {
        file.remove();
        return Outcome::FolderRefuses;
    }
    return Outcome::Done;
}

// Over the old content, as an editor does where it can make no new file: a
// kill here can leave the file torn, which the other ways never do. A failed
// write puts the old content back as far as the disk lets it.
bool writeInPlace(const Target& target, QByteArrayView bytes)
{
    QFile file(target.path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    const auto overwrite = [&file](QByteArrayView content) {
        return file.seek(0) && file.write(content.data(), content.size()) == content.size()
               && file.resize(content.size()) && syncToDisk(file.handle());
    };
    if (file.error() == QFileDevice::NoError && overwrite(bytes))
        return true;
    overwrite(old);
    return false;
}

} // namespace

void write(const QString& path, QByteArrayView bytes)
{
    const Target target = resolve(path);
    const SaveWay::Way way = SaveWay::choose(factsOf(target));
    if (way == SaveWay::Way::Refuse)
        throw PlatformError::cannotCreate(path);
    removeLeftovers(target);

    Outcome outcome = Outcome::FolderRefuses;
    if (way != SaveWay::Way::InPlace) {
#if defined(Q_OS_LINUX)
        outcome = writeUnnamed(target, bytes);
#endif
        if (outcome == Outcome::FolderRefuses)
            outcome = writeNamed(target, bytes);
    }
    if (outcome == Outcome::Done)
        syncFolder(target);
    else if (outcome == Outcome::Failed || !target.exists || !writeInPlace(target, bytes))
        throw PlatformError::cannotCreate(path);
}

} // namespace WholeFile
