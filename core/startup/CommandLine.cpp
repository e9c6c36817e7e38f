/*
 * Strips quotes from the split arguments, then picks out a host's window options and accepts them
 * only if at most one argument is left and that one starts the show.
 */
#include "core/startup/CommandLine.h"

#include "core/startup/StartMode.h"

namespace CommandLine {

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

std::optional<HostArguments> hostArguments(const QStringList& arguments)
{
    HostArguments host;
    bool any = false;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A repeated option, or --window-id with nothing after it, falls through to rest and is
        // judged there like any other argument.
        if ((argument == u"--window-id" || argument == u"-window-id") && i + 1 < arguments.size()
            && !host.windowId) {
            host.windowId = arguments[++i];
            any = true;
        } else if ((argument == u"--root" || argument == u"-root") && !host.root) {
            host.root = true;
            any = true;
        } else {
            rest.append(argument);
        }
    }
    if (!any || rest.size() > 1 || (rest.size() == 1 && startModeFor(rest) != StartMode::ScreenSaver))
        return std::nullopt;
    return host;
}

} // namespace CommandLine
