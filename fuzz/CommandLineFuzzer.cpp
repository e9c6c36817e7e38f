// The command line as the program reads it, on arbitrary text.
#include "FuzzCheck.h"

#include "core/startup/CommandLine.h"
#include "core/startup/StartMode.h"

#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Pairs of bytes as UTF-16, so that every code unit, NUL and lone
    // surrogates included, can reach the reader; one argv element per line.
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QStringList elements = text.split(u'\n');
    const QStringList arguments = CommandLine::fromArgv(elements);

    check(arguments.size() <= elements.size(), "no more arguments than argv elements");
    for (const QString& argument : arguments)
        check(!argument.isEmpty() && !argument.contains(u'"'), "an argument is neither empty nor quoted");
    check(CommandLine::fromArgv(arguments) == arguments, "arguments read once read the same again");

    const StartMode mode = startModeFor(arguments);
    if (arguments.isEmpty())
        check(mode == StartMode::Notice, "no argument asks for the notice");
    else if (arguments.size() > 1)
        check(mode == StartMode::End, "two or more arguments end the start");
    else
        check(mode != StartMode::Notice && mode != StartMode::End, "one argument decides by its second character");

    // A host's arguments: a window or the root, beside one argument of the program's at most.
    if (const std::optional<CommandLine::HostArguments> host = CommandLine::hostArguments(arguments)) {
        check(host->windowId.has_value() || host->root, "host arguments name a window or the root");
        check(arguments.size() <= 4, "host arguments come with one argument of the program's at most");
        check(!host->windowId || arguments.contains(*host->windowId), "the window is one of the arguments");
    }
    return 0;
}
