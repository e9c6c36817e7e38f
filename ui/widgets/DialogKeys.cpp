/*
 * Filters the dialog's own key presses and answers Enter and Tab itself; returning true stops the
 * key there, while false lets it go on to the dialog as usual.
 */
#include "ui/widgets/DialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>

DialogKeys::DialogKeys(QWidget* dialog, Controls controls)
    : QObject(dialog), dialog_(dialog), controls_(std::move(controls))
{
    dialog->installEventFilter(this);
}

// Keys that no control took come to the dialog, and through this filter first.
bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dialog_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Keypad Enter counts too, as its keypad modifier is not among those refused.
        return !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && enter();
    case Qt::Key_Tab:
        return !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && tab(true);
    case Qt::Key_Backtab:
        // Shift is not refused here, because Shift+Tab arrives as Backtab with Shift still set.
        return !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && tab(false);
    default:
        return false;
    }
}

bool DialogKeys::enter() const
{
    QWidget* focus = dialog_->focusWidget();
    // The key is used up without pressing the default button.
    if (controls_.takeEnter.contains(focus))
        return true;
    if (auto* focused = qobject_cast<QPushButton*>(focus); focused && focused->isVisible())
        focused->click();
    else if (controls_.defaultButton->isVisible())
        controls_.defaultButton->click();
    return true;
}

bool DialogKeys::tab(bool next) const
{
    QWidget* focus = dialog_->focusWidget();
    QWidget* start = next ? controls_.first : controls_.last;
    // Once a control has the focus, Qt's own tab handling moves it on; focus on the dialog itself
    // counts as none.
    if ((focus && focus != dialog_) || !start->isVisible())
        return false;
    start->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
