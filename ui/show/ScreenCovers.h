#pragma once

#include "core/show/WordShow.h"
#include "core/startup/StartPlan.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class QScreen;
class QWidget;

// Black windows over every screen but the one the show runs on, kept in step
// as screens come and go. They belong to the show's window, so a window
// manager stacks them with it, and they never take the focus: the show's
// window keeps the keyboard (a key a cover gets on Wayland, where nothing
// grabs it, goes to the show's window), and the show reads the mouse wherever
// it is.
class ScreenCovers : public QObject {
public:
    // Pointer positions in the covers go to `pointerAt`, for where the show
    // cannot ask the window system (Wayland).
    ScreenCovers(QWidget* show, WindowSystem windowSystem, std::function<void(QPoint, WordShow::Report)> pointerAt);

    // Covers every screen but the given one, now and whenever the screens change.
    void coverAllBut(QScreen* showScreen);
    const QList<QWidget*>& windows() const { return covers_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    Qt::WindowFlags coverFlags() const;

    QWidget* show_;
    WindowSystem windowSystem_;
    std::function<void(QPoint, WordShow::Report)> pointerAt_;
    QScreen* showScreen_ = nullptr;
    // Children of the show's window, which owns them.
    QList<QWidget*> covers_;
};
