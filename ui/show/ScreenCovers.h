#pragma once

#include <QList>
#include <QObject>

class QScreen;
class QWidget;

// Black windows over every screen but the one the show runs on, kept in step
// as screens come and go. They belong to the show's window, so a window
// manager stacks them with it, and they never take the focus: the show's
// window keeps the keyboard, and the show reads the mouse wherever it is.
class ScreenCovers : public QObject {
public:
    explicit ScreenCovers(QWidget* show);

    // Covers every screen but the given one, now and whenever the screens change.
    void coverAllBut(QScreen* showScreen);
    const QList<QWidget*>& windows() const { return covers_; }

private:
    void rebuild();

    QWidget* show_;
    QScreen* showScreen_ = nullptr;
    // Children of the show's window, which owns them.
    QList<QWidget*> covers_;
};
