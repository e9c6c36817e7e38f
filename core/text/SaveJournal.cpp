#include "core/text/SaveJournal.h"

#include "core/text/FileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace SaveJournal {
namespace {

// "PBV-JOURNAL 1", the file's path, the old content's length, each on a line
// of its own; the old content; then the SHA-256 of all before it, which tells
// a whole copy from one that a kill cut short.
constexpr QByteArrayView Magic = "PBV-JOURNAL 1\n";
constexpr qsizetype HashSize = 32;

QStringList spareFolders;
std::function<void(const QString&)> reportLine;

void report(const QString& text)
{
    if (reportLine)
        reportLine(text);
    else
        std::fprintf(stderr, "pausenbrotvertauscher: %s\n", text.toLocal8Bit().constData());
}

QString besideName(const QString& target)
{
    const QFileInfo file(target);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".journal-pbv");
}

QString spareName(QString folder, const QString& target)
{
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(target), QCryptographicHash::Sha256);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral(".journal-") + QString::fromLatin1(key.toHex().left(24)) + QStringLiteral(".pbv");
}

// Where a copy of the target's old content may be: beside it first.
QStringList places(const QString& target)
{
    QStringList names{besideName(target)};
    for (const QString& folder : spareFolders) {
        if (!folder.isEmpty())
            names.append(spareName(folder, target));
    }
    return names;
}

QByteArray journalBytes(const QString& target, QByteArrayView old)
{
    QByteArray bytes;
    bytes.reserve(old.size() + 256);
    bytes += Magic;
    bytes += QFile::encodeName(target) + '\n';
    bytes += QByteArray::number(old.size()) + '\n';
    bytes += old;
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return bytes;
}

// The old content of `target` that a whole copy holds; empty where the copy
// is not whole, or not that file's.
std::optional<QByteArray> oldContent(const QByteArray& journal, const QString& target)
{
    if (journal.size() < Magic.size() + HashSize || !journal.startsWith(Magic))
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(journal).first(journal.size() - HashSize);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != journal.right(HashSize))
        return std::nullopt;
    const qsizetype pathEnd = body.indexOf('\n', Magic.size());
    const qsizetype lengthEnd = pathEnd < 0 ? -1 : body.indexOf('\n', pathEnd + 1);
    if (lengthEnd < 0)
        return std::nullopt;
    if (body.sliced(Magic.size(), pathEnd - Magic.size()) != QFile::encodeName(target))
        return std::nullopt;
    bool ok = false;
    const qsizetype length = body.sliced(pathEnd + 1, lengthEnd - pathEnd - 1).toLongLong(&ok);
    if (!ok || length != body.size() - lengthEnd - 1)
        return std::nullopt;
    return body.sliced(lengthEnd + 1).toByteArray();
}

bool writeBack(const QString& target, QByteArrayView content)
{
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    return file.write(content.data(), content.size()) == content.size() && file.resize(content.size())
           && FileSystem::sync(file.handle());
}

void remove(const QString& journal)
{
    if (QFile::remove(journal))
        FileSystem::syncFolder(QFileInfo(journal).absolutePath());
}

// A new copy under that name, whole and on the disk, its name too.
bool write(const QString& name, QByteArrayView bytes)
{
    // A folder of the user's own may not be there yet.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    // The list's words are the user's: the copy is theirs alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool done = FileSystem::writeAll(file.handle(), bytes) && FileSystem::sync(file.handle());
    file.close();
    if (!done) {
        file.remove();
        return false;
    }
    FileSystem::syncFolder(QFileInfo(name).absolutePath());
    return true;
}

} // namespace

void setSpareFolders(const QStringList& folders)
{
    spareFolders = folders;
}

void setReport(std::function<void(const QString&)> report)
{
    reportLine = std::move(report);
}

Journal::Journal(Journal&& other) noexcept
    : path_(std::exchange(other.path_, QString()))
{
}

Journal::~Journal()
{
    if (!path_.isEmpty())
        remove(path_);
}

std::optional<Journal> keep(const QString& target, QByteArrayView old)
{
    const QByteArray bytes = journalBytes(target, old);
    for (const QString& name : places(target)) {
        if (write(name, bytes))
            return Journal(name);
    }
    return std::nullopt;
}

void recover(const QString& target)
{
    for (const QString& name : places(target)) {
        if (!QFileInfo::exists(name))
            continue;
        QFile journal(name);
        if (!journal.open(QIODevice::ReadOnly))
            continue;
        const std::optional<QByteArray> old = oldContent(journal.readAll(), target);
        journal.close();
        if (!old) {
            // Cut short while it was written: the file was not yet touched.
            remove(name);
            continue;
        }
        if (writeBack(target, *old)) {
            remove(name);
            report(QStringLiteral("Datei %1 war beim Speichern unterbrochen worden und ist wieder wie vorher.").arg(target));
        } else {
            report(QStringLiteral("Datei %1 war beim Speichern unterbrochen worden und kann nicht wiederhergestellt "
                                  "werden; ihr alter Inhalt liegt in %2.")
                       .arg(target, name));
        }
    }
}

} // namespace SaveJournal
