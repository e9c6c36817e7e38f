#pragma once

#include <QListView>

// A single-selection list that behaves as the system's list box: once a row
// is selected one stays selected (Ctrl+click and Ctrl+Space select, never
// deselect), and `userSelected` is sent when the user selects a row or clicks
// the selected one, once per click when the button comes up, however the
// mouse moved while it was down; a double click chooses once. Selections the program makes send nothing,
// and neither does the current row moving without a selection (Tab into the
// list). The list has a current row only while it has the focus, the selected
// one when the focus comes: a screen reader takes the current row for the
// focused control, and hears of it moving only while the list has the focus.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int selectedRow() const;
    // Selects the row, or none for an invalid index, and scrolls to it.
    void selectRow(const QModelIndex& row);

signals:
    void userSelected();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void beginClick(const QMouseEvent* event);

    bool clicking_ = false;
    int rowBeforeClick_ = -1;
    bool pressedOnSelected_ = false;
};
