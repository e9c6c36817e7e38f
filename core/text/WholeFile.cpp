#include "core/text/WholeFile.h"

#include "core/PlatformError.h"
#include "core/text/FileSystem.h"
#include "core/text/HeldEnd.h"
#include "core/text/SaveJournal.h"
#include "core/text/SaveWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    FileSystem::OldFile old;
    bool exists;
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
    target.old = FileSystem::inspect(target.path);
    target.exists = target.old.facts.exists;
    return target;
}

// Gives the new file the old one's owner, group, mode, access lists and
// other attributes; false where one of them cannot be given.
bool copyMetadata(int fd, const Target& target)
{
    return FileSystem::takeOwner(fd, target.old) && FileSystem::copyAttributes(fd, target.path)
           && FileSystem::takeMode(fd, target.old);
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

// The content in a file that has no name until it is complete and on the
// disk, so a kill before leaves nothing. It then takes the target's name, or,
// over an existing target, a temporary name that it leaves at once.
Outcome writeUnnamed(const Target& target, QByteArrayView bytes)
{
    const int fd = FileSystem::createUnnamed(target.folder);
    if (fd < 0)
        return Outcome::FolderRefuses; // or the system has no unnamed files: the named way tells
    // After the content, whose writing would clear set-id bits. Unnamed, the
    // file vanishes as it is closed.
    if (!FileSystem::writeAll(fd, bytes)) {
        FileSystem::close(fd);
        return Outcome::Failed;
    }
    if (target.exists && !copyMetadata(fd, target)) {
        FileSystem::close(fd);
        return Outcome::KeepsLess;
    }
    if (!FileSystem::sync(fd)) {
        FileSystem::close(fd);
        return Outcome::Failed;
    }
    bool done = !target.exists && FileSystem::giveName(fd, target.path);
    if (!done) {
        const QString name = temporaryName(target);
        if (!FileSystem::giveName(fd, name)) {
            FileSystem::close(fd);
            return Outcome::FolderRefuses; // the named way
        }
        done = FileSystem::replace(name, target.path);
        if (!done)
            QFile::remove(name);
    }
    FileSystem::close(fd);
    return done ? Outcome::Done : Outcome::FolderRefuses;
}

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
    const bool done = written && kept && FileSystem::sync(file.handle());
    file.close();
    if (!done) {
        file.remove();
        return kept ? Outcome::Failed : Outcome::KeepsLess;
    }
    if (!FileSystem::replace(file.fileName(), target.path)) {
        file.remove();
        return Outcome::FolderRefuses;
    }
    return Outcome::Done;
}

// Over the old content, as an editor does where it can make no new file. The
// old content is kept on the disk first, so that a kill that tears the file
// is undone at its next read; where it can be kept nowhere, nothing is
// written. A failed write puts the old content back as far as the disk lets it.
bool writeInPlace(const Target& target, QByteArrayView bytes)
{
    QFile file(target.path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    std::optional<SaveJournal::Journal> journal = SaveJournal::keep(target.path, old);
    if (!journal)
        return false;
    const auto overwrite = [&file](QByteArrayView content) {
        return file.seek(0) && file.write(content.data(), content.size()) == content.size()
               && file.resize(content.size()) && FileSystem::sync(file.handle());
    };
    if (overwrite(bytes))
        return true;
    // Where even the old content cannot go back now, its copy stays for the next read.
    if (!overwrite(old))
        journal->leaveForNextRead();
    return false;
}

// Whether the file already holds exactly these bytes: then there is nothing to write.
bool holds(const Target& target, QByteArrayView bytes)
{
    if (!target.exists || !target.old.facts.regular)
        return false;
    QFile file(target.path);
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes && file.error() == QFileDevice::NoError;
}

} // namespace

void finishInterrupted(const QString& path)
{
    const Target target = resolve(path);
    if (target.exists)
        SaveJournal::recover(target.path);
}

void write(const QString& path, QByteArrayView bytes)
{
    const HeldEnd::WhileSaving saving;
    Target target = resolve(path);
    // An earlier save of the file that a kill cut short is undone first: its
    // copy would otherwise outlive the new content, and be taken for its old.
    if (target.exists) {
        SaveJournal::recover(target.path);
        target.old = FileSystem::inspect(target.path);
    }
    // Unchanged words write nothing: the file keeps its inode and time, and
    // one the user may only read can still be the list in use.
    if (holds(target, bytes))
        return;
    const SaveWay::Way way = SaveWay::choose(target.old.facts);
    if (way == SaveWay::Way::Refuse)
        throw PlatformError::cannotCreate(path);
    removeLeftovers(target);

    Outcome outcome = Outcome::FolderRefuses;
    if (way != SaveWay::Way::InPlace) {
        outcome = writeUnnamed(target, bytes);
        if (outcome == Outcome::FolderRefuses)
            outcome = writeNamed(target, bytes);
    }
    if (outcome == Outcome::Done)
        FileSystem::syncFolder(target.folder);
    else if (outcome == Outcome::Failed || !target.exists || !writeInPlace(target, bytes))
        throw PlatformError::cannotCreate(path);
}

} // namespace WholeFile
