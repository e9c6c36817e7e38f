/*
 * Tells the user's choices apart from the program's selections. The mouse and key handlers note
 * the selected row, let QListView act, and then compare; selectionCommand() adjusts what QListView
 * does to the selection in between. The focus handlers move the current row with NoUpdate, so the
 * selection itself stays.
 */
#include "ui/widgets/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBox::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void ListBox::selectRow(const QModelIndex& row)
{
    if (!row.isValid()) {
        // clear() drops the current row along with the selection.
        selectionModel()->clear();
        return;
    }
    if (hasFocus())
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Qt asks for Deselect when a selected row is clicked with Ctrl held; selecting it again keeps
    // the list from becoming empty.
    if (command.testFlag(QItemSelectionModel::Deselect))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}

void ListBox::beginClick(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clicking_ = true;
    // Must be read before QListView handles the press, which already changes the selection.
    rowBeforeClick_ = selectedRow();
    const QModelIndex hit = indexAt(event->position().toPoint());
    pressedOnSelected_ = hit.isValid() && hit.row() == rowBeforeClick_;
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    beginClick(event);
    // A press below the last row would clear the selection.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QListView::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !clicking_)
        return;
    // A double click on one row brings a second release without a second press event, so that
    // release finds the flag cleared and sends nothing.
    clicking_ = false;
    const int row = selectedRow();
    // With row 2 selected, pressing row 3 counts because the row changed, and pressing row 2
    // counts through pressedOnSelected_; a press below the last row meets neither condition.
    if (row >= 0 && (row != rowBeforeClick_ || pressedOnSelected_))
        emit userSelected();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QListView::keyPressEvent(event);
    const int after = selectedRow();
    // Up on the first row leaves before and after equal, so nothing is sent.
    if (after >= 0 && after != before)
        emit userSelected();
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // The arrow keys go on from the selected row.
    if (const int row = selectedRow(); row >= 0)
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    // Runs after the current row is set, because Qt's handler may pick one itself when it finds
    // none.
    QListView::focusInEvent(event);
}

void ListBox::focusOutEvent(QFocusEvent* event)
{
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListView::focusOutEvent(event);
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view's own handler announces the row as focused, focus or not.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}
