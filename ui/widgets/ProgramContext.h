#pragma once

#include "core/settings/SettingsRecord.h"
#include "core/words/WordList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Services;

// What the windows share, handed to each in its constructor: the desktop's
// services, the state that several windows read, and what one window asks of
// the others. The program object owns it, and the windows.
class ProgramContext {
public:
    ProgramContext(Services& services, QString programDir);

    Services& services;
    // Where the settings, "standard.pdq" and the new data sources live; ends in a separator.
    const QString programDir;

    // Filled by LoadSettings as the program starts, in every mode; the show
    // reads it when it starts. Where the file could not be read, what was
    // read before the failure stays and the rest keeps its initial value.
    SettingsRecord settings;
    bool settingsLoaded = false;
    // Whether the show loads the list the settings name, or keeps the built-in words.
    bool showReadsSource = true;
    // What "standard.pdq" is first made of.
    WordList builtInWords;
    // The installed TrueType faces, for the show's random fonts and the font
    // dialog. Listed at the first use: listing starts fontconfig, and the
    // show's first paint does without it.
    const QStringList& fontList();

    // The About and Links windows, shown or brought forward; set by the program.
    std::function<void()> showAbout;
    std::function<void()> showLinks;
    // Closes the main window, whose close alone ends the event loop.
    std::function<void()> closeMainWindow;

    // How long the settings dialog shows only its sponsor's pictures.
    static constexpr int PicturePhaseMs = 1300;
    int picturePhaseMs = PicturePhaseMs;

    // Every handler that ends the program calls this.
    void terminate() { closeMainWindow(); }

private:
    std::optional<QStringList> fontList_;
};
