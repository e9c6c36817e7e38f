/*
 * Moves word lists between files and memory and refuses, with a PlatformError, what would not
 * survive the round trip. Reading goes through load(), which loadExactly() and then loadForMerge()
 * make stricter; writing goes through save(), for which fileBytes() builds and checks the bytes
 * before the file is touched. Nothing is remembered between calls.
 */
#include "core/words/DataSource.h"

#include "core/PlatformError.h"
#include "core/text/TextFile.h"
#include "core/text/Utf8.h"

#include <QFileInfo>

#include <limits>

namespace DataSource {

QString defaultSourcePath(const QString& programDir)
{
    // No separator is put in between, so programDir has to end with one.
    return programDir + QStringLiteral("standard.pdq");
}

QString NewSourceName(const QString& programDir)
{
    for (int n = 1;; ++n) {
        // The name is not reserved: until a file is written there, the next call finds it again.
        QString name = programDir + QStringLiteral("quelle%1.pdq").arg(n);
        if (!QFileInfo::exists(name))
            return name;
    }
}

WordList load(const QString& path)
{
    // A word list keeps 32-bit offsets into the file's bytes.
    if (QFileInfo(path).size() > std::numeric_limits<quint32>::max())
        throw PlatformError::cannotOpen(path);
    return WordList::fromFileBytes(TextFile::read(path));
}

WordList loadExactly(const QString& path)
{
    WordList words = load(path);
    if (words.cutAtNul())
        throw PlatformError::nulBytes(path);
    return words;
}

WordList loadForMerge(const QString& path, const WordList& into)
{
    WordList words = loadExactly(path);
    if (const auto c = words.firstNotIn(into.encoding()))
        throw PlatformError::unencodableInFile(path, *c);
    return words;
}

QByteArray fileBytes(const QString& path, const WordList& words)
{
    // Has to come before toFileBytes(), which returns no bytes for such a list: save() would then
    // write an empty file.
    if (const auto c = words.firstUnstorable())
        throw PlatformError::cannotStore(path, *c);
    QByteArray bytes = words.toFileBytes();
    if (words.encoding() == WordList::Encoding::Cp1252 && Utf8::isMultiByte(bytes))
        throw PlatformError::readsBackAsUtf8(path);
    return bytes;
}

void save(const QString& path, const WordList& words)
{
    TextFile::write(path, fileBytes(path, words));
}

WordList saveAsNew(const QString& path, const WordList& words)
{
    // The default form is code page 1252, so a list with a word outside it makes save() throw.
    WordList asNew = words.inForm({});
    save(path, asNew);
    return asNew;
}

void WriteDefaultSource(const QString& programDir, const WordList& builtInWords)
{
    const QString path = defaultSourcePath(programDir);
    if (!TextFile::exists(path))
        saveAsNew(path, builtInWords);
}

WordList loadShowWords(const QString& path)
{
    WordList words = load(path);
    // The word goes into the returned list alone; the file is not changed.
    if (words.isEmpty())
        words.append(EmptySourceWord);
    return words;
}

bool writeBack(const QString& path, const WordList& words, const QString& next)
{
    const QFileInfo file(path);
    if (words.isEmpty() && !file.exists())
        return false;
    save(path, words);
    // Compared after the save, since canonicalFilePath() is empty while a file does not exist. Two
    // paths that reach one file through links count as the same.
    return !next.isEmpty() && file.canonicalFilePath() == QFileInfo(next).canonicalFilePath();
}

WordList loadToSwitch(const QString& path)
{
    return loadExactly(path);
}

QString nextNewSource(const QString& programDir)
{
    return NewSourceName(programDir);
}

WordList saveAsSource(const QString& path, const WordList& words)
{
    return saveAsNew(path, words);
}

} // namespace DataSource
