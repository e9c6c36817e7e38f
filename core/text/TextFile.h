#pragma once

#include <QString>
#include <QStringList>

// The text form shared by data sources and the settings file: code page 1252,
// CR LF after every line on writing; CR, LF or CR LF on reading; a NUL byte
// ends the text.
namespace TextFile {

// Calls line(start, length) for each line of the text, which ends at the end
// of `bytes` (the caller cuts it at a NUL byte).
template <typename LineFn>
void splitLines(QByteArrayView bytes, LineFn&& line)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        line(start, i - start);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        line(start, size - start);
}

QStringList parse(QByteArrayView bytes);
// As parse, but as UTF-8 where the text reads as UTF-8 (Utf8::isMultiByte),
// its byte order mark dropped: the form the program writes for want of the
// code page.
QStringList parseEitherForm(QByteArrayView bytes);
QByteArray format(const QStringList& lines);

// Reads the whole file; throws PlatformError("... kann nicht geöffnet werden"),
// also for anything but a regular file (a folder, a pipe, a device).
QByteArray read(const QString& path);
QStringList load(const QString& path);

// Writes the whole file, so that a failed write leaves the old file as it
// was (WholeFile::write). Throws PlatformError ("... kann nicht erstellt
// werden"). A line with a character that the code page cannot hold is refused
// before anything is written.
void write(const QString& path, QByteArrayView bytes);
void save(const QString& path, const QStringList& lines);

// True for an existing file that is not a directory.
bool exists(const QString& path);

} // namespace TextFile
