#pragma once

#include "core/show/WordShow.h"
#include "core/startup/StartPlan.h"
#include "ui/show/ShowPlace.h"

#include <QObject>

class QWidget;
class ScreenCovers;

// The show on the screens, in a window of its own: full screen on the
// primary screen, every other screen covered, the cursor hidden, the
// keyboard taken, and the pointer followed so that a move ends the show.
class ScreenPlace : public QObject, public ShowPlace {
public:
    ScreenPlace(ShowPlace::Window& window, WindowSystem windowSystem);

    void open() override;
    QSize room() const override;
    std::optional<QPoint> pointer() const override;
    void started() override;
    void painted() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverScreens();
    void takeKeyboard();
    void pointerAt(QPoint position, WordShow::Report report);

    QWidget& window_;
    WordShow& show_;
    WindowSystem windowSystem_;
    ScreenCovers* covers_;
    // While the pointer is over the window, its moves arrive as events, so a
    // tick need not ask the X server where it is.
    bool pointerInside_ = false;
    // Under a Wayland compositor a client learns where the pointer is only
    // from events in its own windows: the show's and the covers'.
    bool pointerOnlyFromEvents_ = false;
    bool pointerReported_ = false;
    QPoint lastPointer_;
};
