#pragma once

#include "core/words/WordList.h"

#include <QString>

// Word lists kept in ".pdq" files, and the names the program gives them.
namespace DataSource {

inline const QString EmptySourceWord = QStringLiteral("Leere-Datenquellen-Benutzer");

QString defaultSourcePath(const QString& programDir);

// programDir + "quelle" + N + ".pdq" for the smallest N >= 1 with no such file.
QString NewSourceName(const QString& programDir);

// Reads the whole file in the text form; throws PlatformError.
WordList load(const QString& path);
// Like load, but refuses a file that a save would not give back unchanged: one
// with a NUL byte.
WordList loadExactly(const QString& path);
// Loads the file to be appended to `into`; refuses, as loadExactly() does,
// and where `into`'s file could not hold one of its characters.
WordList loadForMerge(const QString& path, const WordList& into);
// The bytes save() writes: in the list's own file form. Throws where they
// would not read back as the same words: a character the form cannot hold,
// or code page 1252 bytes that happen to be valid UTF-8 (such as "Ã¤" alone),
// which would read back as "ä".
QByteArray fileBytes(const QString& path, const WordList& words);
// Replaces the file with the words, or refuses before writing anything.
void save(const QString& path, const WordList& words);
// Writes the words to a file the program makes, in the program's own form,
// and returns the list as that file now holds it.
WordList saveAsNew(const QString& path, const WordList& words);

// Writes the built-in words to "standard.pdq", unless that file exists already:
// it may hold words the user saved there.
void WriteDefaultSource(const QString& programDir, const WordList& builtInWords);

// The words the show draws from: the file's lines, or the empty-source word
// for a file without any.
WordList loadShowWords(const QString& path);

// Before a command replaces the list: writes it to its file, as SaveAll
// would, unless it has no word and no file yet ("Neu" twice). True where
// `next`, the file the command goes on to, is that file.
bool writeBack(const QString& path, const WordList& words, const QString& next);

// What the data-source commands take.
// "Wechseln...": the file, read whole and exactly.
WordList loadToSwitch(const QString& path);
// "Neu": the next free name.
QString nextNewSource(const QString& programDir);
// "Speichern als...": the list written to the file first, in the program's
// form, and returned as it now is.
WordList saveAsSource(const QString& path, const WordList& words);

} // namespace DataSource
