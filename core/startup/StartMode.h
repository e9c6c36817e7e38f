#pragma once

#include <QStringList>

// What a start does, decided from its arguments alone.
enum class StartMode {
    Notice,      // no argument: tell how to install, create no window
    End,         // two or more arguments, such as the preview request "/p 1234"
    ScreenSaver, // second character "S" or "s"
    Settings,    // second character "c"
    Hidden,      // any other second character: windows created, none shown
    Help,        // "--help" alone: the usage on standard output, no window
    Version,     // "--version" alone: the version on standard output, no window
};

StartMode startModeFor(const QStringList& arguments);

// What --help and --version print.
QString usageText();
QString versionText();
