#pragma once

#include "core/settings/SettingsSession.h"
#include "core/words/WordList.h"

#include <QAbstractListModel>

// The dialog's word list as its list control shows it, following the
// session's list row by row: a word is decoded only when its row is drawn,
// so a million words open and scroll at once.
class WordListModel : public QAbstractListModel, public SettingsSession::ListWatcher {
public:
    WordListModel(const WordList& words, QObject* parent);

    const WordList& words() const { return words_; }

    // The list control lays out by asking for every row's index: without the
    // base class's checks through virtual calls that costs a third less.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void beforeAppend(qsizetype first, qsizetype last) override { beginInsertRows({}, int(first), int(last)); }
    void afterAppend() override { endInsertRows(); }
    void beforeRemove(qsizetype row) override { beginRemoveRows({}, int(row), int(row)); }
    void afterRemove() override { endRemoveRows(); }
    void beforeReset() override { beginResetModel(); }
    void afterReset() override { endResetModel(); }

private:
    const WordList& words_;
};
