#pragma once

#include <QString>
#include <QStringList>

// Word lists kept in ".pdq" files, and the names the program gives them.
namespace DataSource {

inline const QString EmptySourceWord = QStringLiteral("Leere-Datenquellen-Benutzer");

QString defaultSourcePath(const QString& programDir);

// programDir + "quelle" + N + ".pdq" for the smallest N >= 1 with no such file.
QString NewSourceName(const QString& programDir);

// Writes the built-in words to "standard.pdq", unless that file exists already:
// it may hold words the user saved there.
void WriteDefaultSource(const QString& programDir, const QStringList& builtInWords);

// The words the show draws from: the file's lines, or the empty-source word
// for a file without any.
QStringList loadShowWords(const QString& path);

} // namespace DataSource
