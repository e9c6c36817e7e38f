#include "ui/show/ScreenCovers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

ScreenCovers::ScreenCovers(QWidget* show) : QObject(show), show_(show) {}

ScreenCovers::~ScreenCovers() = default;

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

QList<QWidget*> ScreenCovers::windows() const
{
    QList<QWidget*> windows;
    for (const auto& cover : covers_)
        windows.append(cover.get());
    return windows;
}

void ScreenCovers::rebuild()
{
    covers_.clear();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == showScreen_)
            continue;
        auto cover = std::make_shared<QWidget>(show_, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                                           | Qt::WindowDoesNotAcceptFocus);
        cover->setWindowTitle(show_->windowTitle());
        QPalette black = cover->palette();
        black.setColor(QPalette::Window, Qt::black);
        cover->setPalette(black);
        cover->setAutoFillBackground(true);
        cover->setScreen(screen);
        // As the show's window: the geometry covers the screen where no window
        // manager honours a full-screen request.
        cover->setGeometry(screen->geometry());
        cover->setWindowState(Qt::WindowFullScreen);
        cover->show();
        covers_.append(std::move(cover));
    }
}
