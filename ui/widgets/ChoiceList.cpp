#include "ui/widgets/ChoiceList.h"

ChoiceList::ChoiceList(const QStringList& items, QWidget* parent) : QListWidget(parent)
{
    addItems(items);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = chosenRow();
        if (row == lastChosen_)
            return;
        lastChosen_ = row;
        emit chosen(row < 0 ? QString() : item(row)->text());
    });
}

int ChoiceList::chosenRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void ChoiceList::choose(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    if (hasFocus())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollOnShow_ = !isVisible();
    if (!scrollOnShow_)
        scrollTo(index);
}

QItemSelectionModel::SelectionFlags ChoiceList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    // With no row chosen, none becomes current either: setting "no current
    // row" through the view tells it that none is wanted, or it would make
    // the first row current, and Qt's own selection would choose it.
    if (const int row = chosenRow(); row >= 0)
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}

void ChoiceList::focusOutEvent(QFocusEvent* event)
{
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListWidget::focusOutEvent(event);
}

void ChoiceList::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    if (const int row = chosenRow(); scrollOnShow_ && row >= 0)
        scrollTo(model()->index(row, 0));
    scrollOnShow_ = false;
}

void ChoiceList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view's own handler announces the row as focused, focus or not.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}
