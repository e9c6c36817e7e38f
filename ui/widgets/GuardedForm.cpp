#include "ui/widgets/GuardedForm.h"

#include "ui/widgets/QtFont.h"
#include "ui/widgets/Widgets.h"

#include <QShowEvent>
#include <QWindow>

void GuardedForm::layOutAsDesigned()
{
    setFont(QtFont::designQFont());
    centredOnShowing_ = true;
}

void GuardedForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centredOnShowing_ || event->spontaneous())
        return;
    centreOnScreen(this);
    // Before its first mapping the window's frame is not known yet: once the
    // window manager has framed it, the frame is centred instead.
    QWindow* window = windowHandle();
    centreWhenFramed_ = window && window->frameMargins().isNull();
    if (centreWhenFramed_)
        window->installEventFilter(this);
}

bool GuardedForm::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = windowHandle();
    if (centreWhenFramed_ && watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        // Centred by a frame still being built, the window would go with its
        // corner to the middle: it waits for the next exposure instead.
        const std::optional<QMargins> frame = knownFrame(this);
        if (!frame)
            return QWidget::eventFilter(watched, event);
        centreWhenFramed_ = false;
        window->removeEventFilter(this);
        if (!frame->isNull())
            centreOnScreen(this);
    }
    return QWidget::eventFilter(watched, event);
}
