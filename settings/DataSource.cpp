/*
 * Names the word list files in the program's folder, writes the default one and loads the words
 * for the show.
 */
#include "settings/DataSource.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace DataSource {

QString defaultSourcePath(const QString& programDir)
{
    // programDir must end in a slash, as the name is simply appended: "/p/" gives
    // "/p/standard.pdq".
    return programDir + QStringLiteral("standard.pdq");
}

QString NewSourceName(const QString& programDir)
{
    for (int n = 1;; ++n) {
        QString name = programDir + QStringLiteral("quelle%1.pdq").arg(n);
        if (!QFileInfo::exists(name))
            return name;
    }
}

void WriteDefaultSource(const QString& programDir, const QStringList& builtInWords)
{
    const QString path = defaultSourcePath(programDir);
    if (!TextFile::exists(path))
        TextFile::save(path, builtInWords);
}

QStringList loadShowWords(const QString& path)
{
    // The returned list is never empty, so callers can draw a word without checking.
    QStringList words = TextFile::load(path);
    if (words.isEmpty())
        words.append(EmptySourceWord);
    return words;
}

} // namespace DataSource
