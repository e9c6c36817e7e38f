/*
 * Reads and parses the embedded resource anew on each call.
 */
#include "core/words/BuiltInWords.h"

#include "core/text/TextFile.h"

WordList builtInWords()
{
    return WordList::fromFileBytes(TextFile::read(QStringLiteral(":/words/builtin-words.pdq")));
}
