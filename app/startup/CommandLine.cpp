/*
 * Turns a raw command line or a ready argv into the list of arguments. For raw text, one position
 * moves forward through the string, and the program name is read and dropped first. Either way the
 * list ends at the first empty argument, so {"/s", "", "/c"} gives only /s.
 */
#include "app/startup/CommandLine.h"

namespace {

bool isSeparator(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

bool atEnd(QStringView text, qsizetype pos)
{
    return pos >= text.size() || text[pos].isNull();
}

// Reads one argument from pos on; returns it and moves pos past it.
QString nextArgument(QStringView text, qsizetype& pos)
{
    // Loops because blanks may follow a skipped pair: for "" /s the pair goes, then the blank, and
    // /s is read.
    for (;;) {
        while (!atEnd(text, pos) && isSeparator(text[pos]))
            ++pos;
        // An empty pair of quotes where an argument starts is skipped.
        if (pos + 1 < text.size() && text[pos] == u'"' && text[pos + 1] == u'"')
            pos += 2;
        else
            break;
    }
    QString argument;
    while (!atEnd(text, pos) && !isSeparator(text[pos])) {
        if (text[pos] == u'"') {
            ++pos;
            while (!atEnd(text, pos) && text[pos] != u'"')
                argument += text[pos++];
            // Steps over the closing quote; without one, the argument runs to the end of the text.
            if (!atEnd(text, pos))
                ++pos;
        } else {
            // Quoted and plain stretches add to the same argument: a"b c"d becomes ab cd.
            argument += text[pos++];
        }
    }
    return argument;
}

} // namespace

namespace CommandLine {

QStringList split(QStringView rawCommandLine)
{
    qsizetype pos = 0;
    nextArgument(rawCommandLine, pos); // the program name
    QStringList arguments;
    for (QString argument = nextArgument(rawCommandLine, pos); !argument.isEmpty();
         argument = nextArgument(rawCommandLine, pos))
        arguments.append(argument);
    return arguments;
}

QStringList fromArgv(const QStringList& elements)
{
    QStringList arguments;
    for (QString argument : elements) {
        argument.remove(u'"');
        if (argument.isEmpty())
            break;
        arguments.append(argument);
    }
    return arguments;
}

} // namespace CommandLine
