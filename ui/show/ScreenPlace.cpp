#include "ui/show/ScreenPlace.h"

#include "platform/NativeWindow.h"
#include "ui/show/ScreenCovers.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenPlace::ScreenPlace(ShowPlace::Window& window, WindowSystem windowSystem)
    : QObject(&window.widget()),
      window_(window.widget()),
      show_(window.wordShow()),
      windowSystem_(windowSystem),
      covers_(new ScreenCovers(&window_, windowSystem,
                               [this](QPoint position, WordShow::Report report) { pointerAt(position, report); }))
{
    // Window manager rules and tools such as xdotool find the show by this class.
    setWindowClass(&window_, "TfrmRozudav");
    window_.setMouseTracking(true);
    window_.installEventFilter(this);

    pointerOnlyFromEvents_ = windowSystem != WindowSystem::X11;
    if (pointerOnlyFromEvents_)
        show_.setStartCursorUnknown(windowSystem == WindowSystem::Wayland);
    else
        show_.setStartCursor(QCursor::pos());

    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        if (window_.isVisible())
            coverScreens();
    });
}

void ScreenPlace::open()
{
    window_.show();
}

QSize ScreenPlace::room() const
{
    return window_.screen()->size();
}

std::optional<QPoint> ScreenPlace::pointer() const
{
    if (pointerInside_ || pointerOnlyFromEvents_)
        return pointerReported_ ? std::optional(lastPointer_) : std::nullopt;
    return QCursor::pos();
}

void ScreenPlace::started()
{
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void ScreenPlace::painted()
{
    // Queued, so that this paint reaches the screen first: taking the keyboard
    // waits on the X server.
    if (QWidget::keyboardGrabber() != &window_)
        QMetaObject::invokeMethod(this, &ScreenPlace::takeKeyboard, Qt::QueuedConnection);
}

// Keys end the show wherever the focus was; a window can take the keyboard
// only once it is on the screen.
void ScreenPlace::takeKeyboard()
{
    if (QWidget::keyboardGrabber() == &window_)
        return;
    window_.activateWindow();
    window_.grabKeyboard();
}

bool ScreenPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            // Before the window's own show handler, which starts the show in this room.
            if (!event->spontaneous())
                coverScreens();
            break;
        case QEvent::Enter:
            pointerInside_ = true;
            pointerAt(static_cast<QEnterEvent*>(event)->globalPosition().toPoint(), WordShow::Report::Enter);
            break;
        case QEvent::Leave:
            pointerInside_ = false;
            break;
        case QEvent::MouseMove:
            pointerInside_ = true;
            pointerAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), WordShow::Report::Move);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenPlace::pointerAt(QPoint position, WordShow::Report report)
{
    // A Wayland compositor draws its own cursor over a window until the
    // window sets one after the pointer has entered it, and Qt sends nothing
    // for a cursor it takes to be set already: another shape first, in the
    // same turn of the event loop, so that nothing is drawn in between.
    if (report == WordShow::Report::Enter && QGuiApplication::overrideCursor()
        && windowSystem_ == WindowSystem::Wayland) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
        QGuiApplication::changeOverrideCursor(Qt::BlankCursor);
    }
    lastPointer_ = position;
    pointerReported_ = true;
    show_.pointerReported(position, report);
}

// The word show runs on the primary screen, wherever that lies among the
// others; every other screen is black. Wayland has no primary output, and a
// client cannot learn which one has the focus: Qt takes the first output the
// compositor announces, which is where compositors start with the focus, so
// the show's window is put where the keyboard is.
void ScreenPlace::coverScreens()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    window_.setScreen(primary);
    // Covers the screen also where no window manager honours a full-screen request.
    window_.setGeometry(primary->geometry());
    window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
    covers_->coverAllBut(primary);
    // On XWayland the compositor puts a full-screen window on the output with
    // the focus, wherever it asked to be: the covers leave that one free.
    if (windowSystem_ == WindowSystem::XWayland && window_.windowHandle())
        connect(window_.windowHandle(), &QWindow::screenChanged, covers_, &ScreenCovers::coverAllBut,
                Qt::UniqueConnection);
}
