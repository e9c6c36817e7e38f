#pragma once

#include "core/settings/SettingsRecord.h"
#include "core/words/WordList.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class Services;

// What the windows share, handed to each in its constructor: the desktop's
// services, the state that several windows read, and the four windows by the
// names their handlers use. The program object owns it, and the windows.
class ProgramContext {
public:
    ProgramContext(Services& services, QString programDir);

    Services& services;
    // Where the settings, "standard.pdq" and the new data sources live; ends in a separator.
    const QString programDir;

    // Filled by LoadSettings when the settings dialog is created, in both
    // modes; the show reads it when it starts.
    SettingsRecord settings;
    // What "standard.pdq" is first made of; carried by the show's window.
    WordList builtInWords;
    // The installed TrueType faces, for the show's random fonts and the font
    // dialog. Listed at the first use: listing starts fontconfig, and the
    // show's first paint does without it.
    const QStringList& fontList();

    // Set as each window is created, in this order; Form2 is the main window.
    QWidget* Form2 = nullptr;
    QWidget* frmRozudav = nullptr;
    QWidget* Form3 = nullptr;
    QWidget* Form4 = nullptr;

    // How long the settings dialog shows only its sponsor's pictures.
    static constexpr int PicturePhaseMs = 1300;
    int picturePhaseMs = PicturePhaseMs;

    // Every handler that ends the program calls this. It closes the main
    // window, and that window's close alone ends the event loop.
    void terminate();

private:
    std::optional<QStringList> fontList_;
};
