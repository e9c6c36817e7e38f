#include "core/startup/CommandLine.h"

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

} // namespace CommandLine
