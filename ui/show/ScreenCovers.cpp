#include "ui/show/ScreenCovers.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

ScreenCovers::ScreenCovers(QWidget* show, WindowSystem windowSystem, std::function<void(QPoint, WordShow::Report)> pointerAt)
    : QObject(show), show_(show), windowSystem_(windowSystem), pointerAt_(std::move(pointerAt))
{
}

bool ScreenCovers::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        pointerAt_(static_cast<QEnterEvent*>(event)->globalPosition().toPoint(), WordShow::Report::Enter);
        break;
    case QEvent::MouseMove:
        pointerAt_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), WordShow::Report::Move);
        break;
    case QEvent::KeyPress:
        QCoreApplication::sendEvent(show_, event);
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ScreenCovers::coverAllBut(QScreen* showScreen)
{
    if (!showScreen_) {
        // Queued: a screen that goes is still listed while its signal runs.
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenCovers::rebuild, Qt::QueuedConnection);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenCovers::rebuild, Qt::QueuedConnection);
    }
    showScreen_ = showScreen;
    rebuild();
}

// On XWayland the compositor puts a window it manages where the focus is,
// whatever its place: there the covers are left unmanaged, at their places.
Qt::WindowFlags ScreenCovers::coverFlags() const
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (windowSystem_ == WindowSystem::XWayland)
        flags |= Qt::BypassWindowManagerHint;
    return flags;
}

void ScreenCovers::rebuild()
{
    qDeleteAll(covers_);
    covers_.clear();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == showScreen_)
            continue;
        auto* cover = new QWidget(show_, coverFlags());
        cover->setWindowTitle(show_->windowTitle());
        QPalette black = cover->palette();
        black.setColor(QPalette::Window, Qt::black);
        cover->setPalette(black);
        cover->setAutoFillBackground(true);
        cover->setMouseTracking(true);
        cover->installEventFilter(this);
        cover->setScreen(screen);
        // As the show's window: the geometry covers the screen where no window
        // manager honours a full-screen request.
        cover->setGeometry(screen->geometry());
        cover->setWindowState(Qt::WindowFullScreen);
        cover->show();
        covers_.append(cover);
    }
}
