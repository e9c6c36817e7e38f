/*
 * Reads the built-in word list from the program's Qt resources.
 */
#include "settings/BuiltInWords.h"

#include "settings/TextFile.h"

WordList builtInWords()
{
    return WordList::fromFileBytes(TextFile::read(QStringLiteral(":/words/builtin-words.pdq")));
}
