#pragma once

#include "Desktop.h"

#include <QPoint>
#include <QString>

// The settings dialog of a running program, driven through its real window.
namespace SettingsDialog {

inline const QString Title = QStringLiteral("Pausenbrotvertauscher - Einstellungen");
inline const QString OpenTitle = QStringLiteral("Pausenbrotvertauscher - Datenquelle wählen");
inline const QString SaveTitle = QStringLiteral("Pausenbrotvertauscher - Datenquelle speichern");

// Where the buttons are, from the dialog's top-left corner.
inline constexpr QPoint Ok{332 + 41, 368 + 12};
inline constexpr QPoint Cancel{424 + 41, 368 + 12};
inline constexpr QPoint Entry{4 + 8 + 146, 4 + 20 + 10};     // "Edit1"
inline constexpr QPoint Change{322 + 10 + 41, 4 + 48 + 12};  // "Wechseln..."
inline constexpr QPoint SaveAs{322 + 102 + 41, 4 + 80 + 12}; // "Speichern als..."

// Waits for the dialog and then for its controls, which come after the
// picture phase; 0 when it never came.
unsigned long waitForControls(ProgramRun& run);

void click(unsigned long dialog, QPoint inDialog);

// Types a full path into the file dialog of that title and, unless told not
// to, confirms it with Enter.
bool chooseFile(const QString& title, const QString& path, bool confirm = true);

} // namespace SettingsDialog
