/*
 * Turns the bytes of a text file into lines and back, with reading and writing of whole files
 * around that. load is read followed by parse; save checks the lines, then passes the result of
 * format to write. Both parsers cut the bytes at the first NUL before splitLines looks for line
 * ends.
 */
#include "core/text/TextFile.h"

#include "core/text/Cp1252.h"
#include "core/text/Utf8.h"
#include "core/PlatformError.h"
#include "core/text/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace TextFile {

QStringList parse(QByteArrayView bytes)
{
    if (const auto nul = bytes.indexOf('\0'); nul >= 0)
        bytes = bytes.first(nul);

    QStringList lines;
    // "a\r\n\nb" gives "a", "" and "b": CR LF ends one line, the single LF an empty one. A line
    // end at the very end adds no further line.
    splitLines(bytes, [&](qsizetype start, qsizetype length) {
        lines.append(Cp1252::decode(bytes.sliced(start, length)));
    });
    return lines;
}

QStringList parseEitherForm(QByteArrayView bytes)
{
    if (const auto nul = bytes.indexOf('\0'); nul >= 0)
        bytes = bytes.first(nul);
    // Judged after the cut, so bytes behind a NUL have no say in the form.
    if (!Utf8::isMultiByte(bytes))
        return parse(bytes);
    // Dropped before splitting, or it would become part of the first line.
    if (bytes.startsWith(Utf8::kByteOrderMark))
        bytes = bytes.sliced(Utf8::kByteOrderMark.size());
    QStringList lines;
    splitLines(bytes, [&](qsizetype start, qsizetype length) {
        lines.append(Utf8::decodeKeepingMarks(bytes.sliced(start, length)));
    });
    return lines;
}

QByteArray format(const QStringList& lines)
{
    QByteArray bytes;
    // An upper bound: at most one byte for each UTF-16 unit, and two for CR LF, so "ab" counts 4.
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
    // Not the program's own resources, which nobody writes.
    if (!path.startsWith(u':'))
        WholeFile::finishInterrupted(path);
    QFile file(path);
    // A pipe would wait for a writer, and a device may never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw PlatformError::cannotOpen(path);
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off; only the error state tells that
    // from a whole file.
    if (file.error() != QFileDevice::NoError)
        throw PlatformError::cannotOpen(path);
    return bytes;
}

QStringList load(const QString& path)
{
    return parse(read(path));
}

void write(const QString& path, QByteArrayView bytes)
{
    WholeFile::write(path, bytes);
}

void save(const QString& path, const QStringList& lines)
{
    // Written as '?', such a character would come back as another word.
    for (const QString& line : lines) {
        // All lines are checked before format runs, so a bad last line also leaves the file
        // untouched.
        if (const auto c = Cp1252::firstUnencodable(line))
            throw PlatformError::cannotStore(path, *c);
    }
    write(path, format(lines));
}

bool exists(const QString& path)
{
    // Wider than what read accepts: a pipe or device counts as existing here, though read refuses
    // it. A link to nothing does not exist.
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace TextFile
