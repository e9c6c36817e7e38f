#pragma once

#include <QListWidget>

// A dialog's list of choices: the selected row is the choice, and once one
// is chosen a click never unchooses it. Moving the focus chooses nothing,
// and the list has a current row only while it has the focus, the chosen
// one when the focus comes: a screen reader takes the current row for the
// focused control, and hears of it moving only while the list has the focus.
class ChoiceList : public QListWidget {
    Q_OBJECT
public:
    ChoiceList(const QStringList& items, QWidget* parent);

    // The chosen row; -1 for none.
    int chosenRow() const;
    // Chooses the row, or none for -1, and scrolls to it.
    void choose(int row);

signals:
    // The chosen row's text, whoever chose it; empty for none.
    void chosen(const QString& text);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int lastChosen_ = -1;
    // A hidden list is laid out when shown, and only then scrolls to its choice.
    bool scrollOnShow_ = false;
};
