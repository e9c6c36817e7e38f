#include "core/startup/StartMode.h"

StartMode startModeFor(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return StartMode::Notice;
    if (arguments.size() > 1)
        return StartMode::End;
    // The first character is never looked at: the system puts a slash there.
    const QString& argument = arguments.front();
    const QChar mode = argument.size() > 1 ? argument[1] : QChar();
    if (mode == u'S' || mode == u's')
        return StartMode::ScreenSaver;
    if (mode == u'c')
        return StartMode::Settings;
    return StartMode::Hidden;
}
