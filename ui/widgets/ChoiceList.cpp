#include "ui/widgets/ChoiceList.h"

ChoiceList::ChoiceList(const QStringList& items, QWidget* parent) : QListWidget(parent)
{
    addItems(items);
    setUniformItemSizes(true);
}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    // Setting "no current row" through the view tells it that none is wanted.
    if (!currentIndex().isValid())
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}

void ChoiceList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view's own handler announces the row as focused, focus or not.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}
