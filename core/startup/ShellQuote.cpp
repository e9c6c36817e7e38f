/*
 * Both functions put text in quotes for a POSIX shell; empty text still gives a pair of quotes, so
 * it remains an argument.
 */
#include "core/startup/ShellQuote.h"

QString shellQuoted(const QString& text)
{
    QString quoted = text;
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString doubleQuoted(const QString& text)
{
    QString quoted;
    for (const QChar c : text) {
        if (c == u'$' || c == u'`' || c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}
