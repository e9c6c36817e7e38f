// Where the window system cannot be asked: the window keeps Qt's class, and
// loses its frame along with the title bar.
#include "platform/NativeWindow.h"

#include <QWidget>

void setWindowClass(QWidget* window, const QByteArray&)
{
    // Created all the same, as the header promises.
    [[maybe_unused]] const WId id = window->winId();
}

void removeTitleBar(QWidget* window)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
}
