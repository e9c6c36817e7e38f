#pragma once

#include "settings/FontSpec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// What the windows ask of the desktop: boxes, dialogs and the shell. Handed to
// every window, so that tests can answer in place of a person.
class Services {
public:
    virtual ~Services() = default;

    // The standard error box: error icon, one OK button, the application title.
    virtual void showError(const QString& message) = 0;
    // The installation notice, shown when the program starts without arguments.
    virtual void showNotice(const QString& caption, const QString& text) = 0;
    // The font dialog over the given TrueType faces: sizes 5 to 500 points,
    // style, effects and colour, and an Apply button that hands the font to
    // `apply` while the dialog stays open. Empty when cancelled.
    // Ends the event loop, and with it the program.
    virtual void terminate() = 0;
    virtual std::optional<FontSpec> chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                               const std::function<void(const FontSpec&)>& apply) = 0;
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
