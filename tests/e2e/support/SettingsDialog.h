#pragma once

#include "Desktop.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

// The settings dialog of a running program, driven through its real window.
namespace SettingsDialog {

inline const QString Title = QStringLiteral("Pausenbrotvertauscher - Einstellungen");
inline const QString OpenTitle = QStringLiteral("Pausenbrotvertauscher - Datenquelle wählen");
inline const QString SaveTitle = QStringLiteral("Pausenbrotvertauscher - Datenquelle speichern");
inline const QString AboutTitle = QStringLiteral("Über Pausenbrotvertauscher");
inline const QString LinksTitle = QStringLiteral("Links");

// Centres of the controls, from the dialog's top-left corner.
inline constexpr QPoint Ok{332 + 41, 368 + 12};
inline constexpr QPoint Cancel{424 + 41, 368 + 12};
inline constexpr QPoint Entry{4 + 8 + 146, 4 + 20 + 10};     // "Edit1"
inline constexpr QPoint Change{322 + 10 + 41, 4 + 48 + 12};  // "Wechseln..."
inline constexpr QPoint Merge{322 + 10 + 41, 4 + 80 + 12};   // "Vereinigen..."
inline constexpr QPoint SaveAs{322 + 102 + 41, 4 + 80 + 12}; // "Speichern als..."
inline constexpr QPoint RandomFont{16 + 4 + 5, 20 + 212 + 8}; // "Zufallsschriftart"
inline constexpr QPoint About{322 + 10 + 41, 132 + 132 + 12};
inline constexpr QPoint Updates{322 + 102 + 41, 132 + 132 + 12};
inline constexpr QPoint Awards{322 + 10 + 41, 132 + 164 + 12};
inline constexpr QPoint Links{322 + 102 + 41, 132 + 196 + 12};

// Whether a picture of the dialog, from its top-left corner, shows its
// controls: the picture phase is over and the dialog is painted.
bool controlsShown(const QImage& dialog);

// Waits for the dialog and then for its controls, which come after the
// picture phase; 0 when it never came.
unsigned long waitForControls(ProgramRun& run, int patienceMs = kPatienceMs);
// The same for a program that a test started itself.
unsigned long waitForControls(QProcess& process);

void click(unsigned long dialog, QPoint inDialog);

// Clicks a button of the dialog and waits for the window of that title it
// opens; 0 when none came.
unsigned long openWindow(unsigned long dialog, QPoint button, const QString& title);

// Types a full path into the file dialog of that title and, unless told not
// to, confirms it with Enter: true once the dialog has closed or put up a box.
bool chooseFile(const QString& title, const QString& path, bool confirm = true);

} // namespace SettingsDialog
