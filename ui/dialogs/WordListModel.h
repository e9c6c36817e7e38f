#pragma once

#include "core/words/WordList.h"

#include <QAbstractListModel>

// The dialog's word list as its list control shows it: a word is decoded only
// when its row is drawn, so a million words open and scroll at once.
class WordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const WordList& words() const { return words_; }
    void setWords(WordList words);
    // The same words in another file form: rows and selection stay.
    void setSameWords(WordList words) { words_ = std::move(words); }
    void append(const QString& word);
    void appendNonEmpty(const WordList& words);
    void removeAt(int row);

    // The list control lays out by asking for every row's index: without the
    // base class's checks through virtual calls that costs a third less.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    WordList words_;
};
