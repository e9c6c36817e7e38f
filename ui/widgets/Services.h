#pragma once

#include "core/settings/FontSpec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// What a file dialog asks and remembers: the dialog object of a window, which
// keeps the last file chosen in it.
struct FileDialog {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    // Display name and pattern, such as "Wortlisten" and "*.pdq".
    QString filterName;
    QString filterPattern;
    // Appended when the user types a name without an extension.
    QString defaultExtension;
    QString fileName;
};

// What the windows ask of the desktop: boxes, dialogs and the shell. Handed to
// every window, so that tests can answer in place of a person.
class Services {
public:
    virtual ~Services() = default;

    // The standard error box: error icon, one OK button, the application title.
    virtual void showError(const QString& message) = 0;
    // The installation notice, shown when the program starts without arguments.
    virtual void showNotice(const QString& caption, const QString& text) = 0;
    // A warning from one of the desktop's dialogs, over it: one OK button.
    virtual void showWarning(const QString& caption, const QString& text) = 0;
    // Ends the event loop, and with it the program. Only the main window's
    // close calls it; handlers end the program through ProgramContext::terminate.
    virtual void quit() = 0;
    // The font dialog over the given TrueType faces: sizes 5 to 500 points,
    // style, effects and colour, and an Apply button that hands the font to
    // `apply` while the dialog stays open. Empty when cancelled.
    virtual std::optional<FontSpec> chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                               const std::function<void(const FontSpec&)>& apply) = 0;
    // A file dialog, modal over all the program's windows. True when the user
    // chose a file, which is then in dialog.fileName; a cancel leaves it as it was.
    virtual bool execute(FileDialog& dialog) = 0;
    // A small modal message: centred, the application title, no icon, one OK.
    virtual void showMessage(const QString& text) = 0;
    // The shell's "open" of a web address; never waits, the result is ignored.
    virtual void openUrl(const QString& url) = 0;
    // Opens a file with its associated program; never waits, the result is ignored.
    virtual void openFile(const QString& path) = 0;
};

inline const QString ApplicationTitle = QStringLiteral("Pausenbrotvertauscher v2.50");

// The error box ends a message with a full stop unless it ends in "." or a
// character below it, such as ")" or "!".
inline QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}
