#include "settings/BuiltInWords.h"

#include "platform/TextFile.h"

WordList builtInWords()
{
    return WordList::fromFileBytes(TextFile::read(QStringLiteral(":/words/builtin-words.pdq")));
}
