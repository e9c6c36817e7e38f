#include "ui/show/HostPlace.h"

#include "core/show/WordShow.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

HostPlace::HostPlace(ShowPlace::Window& window, ForeignWindow host)
    : window_(window.widget()), handlers_(window), host_(host)
{
    window.wordShow().showInHost();
}

HostPlace::~HostPlace()
{
    // Qt deletes a window's child windows with it: the host's is not ours to delete.
    if (foreign_ && window_.windowHandle())
        window_.windowHandle()->setParent(nullptr);
}

void HostPlace::open()
{
    canvas_ = std::make_unique<HostCanvas>(host_, [this](QRect part) { draw(part); });
    if (!canvas_->usable()) {
        canvas_.reset();
        showAsChild();
        return;
    }
    // Never shown itself: drawn into the canvas, where it asks for it, and
    // at the label's old and new place when the word changes.
    window_.resize(host_.size);
    watch_ = std::make_unique<HostWindowWatch>(
        host_.id,
        [this](QSize newSize) {
            window_.resize(newSize);
            canvas_->resize(newSize);
        },
        &HostPlace::leave);
    handlers_.begin();
}

QSize HostPlace::room() const
{
    return window_.size();
}

void HostPlace::labelMoved(QRect before, QRect after)
{
    if (!canvas_)
        return;
    // Two places far apart are two small pictures, not one that spans them.
    if (before.intersects(after)) {
        draw(before | after);
    } else {
        draw(before);
        draw(after);
    }
}

void HostPlace::draw(QRect part)
{
    part &= window_.rect();
    if (part.isEmpty())
        return;
    QImage picture(part.size(), QImage::Format_RGB32);
    window_.render(&picture, QPoint(), QRegion(part));
    canvas_->draw(picture, part.topLeft());
    handlers_.paint();
}

// Where the window's pixels are of another kind: a window of its own inside
// the host's, which Qt draws.
void HostPlace::showAsChild()
{
    window_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window_.setAttribute(Qt::WA_NativeWindow);
    window_.winId();
    foreign_.reset(QWindow::fromWinId(host_.id));
    window_.windowHandle()->setParent(foreign_.get());
    window_.setGeometry(QRect(QPoint(0, 0), host_.size));

    watch_ = std::make_unique<HostWindowWatch>(
        host_.id, [this](QSize newSize) { window_.resize(newSize); }, &HostPlace::leave);
    window_.show();
    window_.raise();
}

void HostPlace::leave()
{
    QCoreApplication::exit(0);
}
