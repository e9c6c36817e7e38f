#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// Enter and Tab in a dialog as the system's dialogs take them. Enter presses
// the focused button, or the default button where the focus is anywhere else
// but in a field that takes Enter itself. While no control has the focus,
// Tab starts the tab order at its first control and Shift+Tab at its last,
// wherever Qt's focus chain puts the window itself. Hidden buttons and
// controls take nothing.
class DialogKeys : public QObject {
public:
    struct Controls {
        QPushButton* defaultButton;
        QList<const QWidget*> takeEnter;
        QWidget* first;
        QWidget* last;
    };
    DialogKeys(QWidget* dialog, Controls controls);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enter() const;
    bool tab(bool next) const;

    QWidget* dialog_;
    Controls controls_;
};
