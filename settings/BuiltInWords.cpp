#include "settings/BuiltInWords.h"

#include "platform/TextFile.h"

QStringList builtInWords()
{
    return TextFile::load(QStringLiteral(":/words/builtin-words.pdq"));
}
