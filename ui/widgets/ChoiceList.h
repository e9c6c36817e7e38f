#pragma once

#include <QListWidget>

// A dialog's list of choices, whose current row is the choice. The focus
// coming in chooses nothing: with no current row, none is made current (Qt
// would make the first row current, and with it the choice). A screen reader
// hears of the current row moving only while the list has the focus.
class ChoiceList : public QListWidget {
public:
    ChoiceList(const QStringList& items, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
