#include "settings/TextFile.h"

#include "settings/Cp1252.h"
#include "settings/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace TextFile {

QStringList parse(QByteArrayView bytes)
{
    if (const auto nul = bytes.indexOf('\0'); nul >= 0)
        bytes = bytes.first(nul);

    QStringList lines;
    splitLines(bytes, [&](qsizetype start, qsizetype length) {
        lines.append(Cp1252::decode(bytes.sliced(start, length)));
    });
    return lines;
}

QByteArray format(const QStringList& lines)
{
    QByteArray bytes;
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    bytes.reserve(total);
    for (const QString& line : lines) {
        bytes.append(Cp1252::encode(line));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw PlatformError::cannotOpen(path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError::cannotOpen(path);
    return bytes;
}

QStringList load(const QString& path)
{
    return parse(read(path));
}

namespace {

// A save writes a temporary beside the file it replaces and then renames it
// over that file. A save killed before the rename leaves the temporary; its
// name, hidden and made from the file's, lets the next save of the file find
// it and remove it, and no file of the user's is named so.
QString temporaryPrefix(const QFileInfo& target)
{
    return u'.' + target.fileName() + QStringLiteral(".pbv-");
}

void removeLeftovers(const QFileInfo& target)
{
    const QDir dir = target.absoluteDir();
    for (const QString& name : dir.entryList({temporaryPrefix(target) + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

bool syncToDisk(QFile& file)
{
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// Replaces the target in one step: there is always either the old file or the
// new one.
bool replace(const QString& from, const QString& to)
{
#if defined(Q_OS_WIN)
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

} // namespace

void write(const QString& path, QByteArrayView bytes)
{
    // Through a symbolic link, the file it names is replaced and the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    if (target.isDir())
        throw PlatformError::cannotCreate(path);
    removeLeftovers(target);

    QFile file;
    for (int attempt = 0;; ++attempt) {
        file.setFileName(target.absolutePath() + u'/' + temporaryPrefix(target)
                         + QString::number(QRandomGenerator::global()->generate(), 36));
        // Unbuffered, so that a short write (a full disk) shows in write()'s result.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // Only a name already taken is worth another try.
        if (attempt == 9 || !QFileInfo::exists(file.fileName()))
            throw PlatformError::cannotCreate(path);
    }
    bool done = file.write(bytes.data(), bytes.size()) == bytes.size() && syncToDisk(file);
    if (done && target.exists())
        done = file.setPermissions(target.permissions());
    file.close();
    done = done && replace(file.fileName(), target.absoluteFilePath());
    if (!done) {
        file.remove();
        throw PlatformError::cannotCreate(path);
    }
}

void save(const QString& path, const QStringList& lines)
{
    // Written as '?', such a character would come back as another word.
    for (const QString& line : lines) {
        if (const auto c = Cp1252::firstUnencodable(line))
            throw PlatformError::cannotStore(path, *c);
    }
    write(path, format(lines));
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace TextFile
