// The command-line splitter on arbitrary text.
#include "FuzzCheck.h"

#include "app/CommandLine.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Pairs of bytes as UTF-16, so that every code unit, NUL and lone
    // surrogates included, can reach the splitter.
    const QString line(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QStringList arguments = CommandLine::split(line);

    check(arguments.size() <= line.size(), "no more arguments than characters");
    QString quoted = QStringLiteral("programm");
    for (const QString& argument : arguments) {
        check(!argument.isEmpty(), "counting stops at the first empty argument");
        check(!argument.contains(u'"') && !argument.contains(QChar(0)), "no quote and no NUL in an argument");
        quoted += QStringLiteral(" \"") + argument + u'"';
    }
    check(CommandLine::split(quoted) == arguments, "the arguments, each quoted, split into the same arguments");
    check(CommandLine::fromArgv(arguments) == arguments, "split arguments pass through argv unchanged");

    // As a shell hands them over: argv elements, one per line of the input.
    const QStringList elements = line.split(u'\n');
    const QStringList fromArgv = CommandLine::fromArgv(elements);
    check(fromArgv.size() <= elements.size(), "no more arguments than argv elements");
    for (const QString& argument : fromArgv)
        check(!argument.isEmpty() && !argument.contains(u'"'), "an argv argument is neither empty nor quoted");
    return 0;
}
