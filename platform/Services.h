#pragma once

#include <QString>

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
