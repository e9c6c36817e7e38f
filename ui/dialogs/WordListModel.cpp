#include "ui/dialogs/WordListModel.h"

void WordListModel::setWords(WordList words)
{
    beginResetModel();
    words_ = std::move(words);
    endResetModel();
}

void WordListModel::append(const QString& word)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    words_.append(word);
    endInsertRows();
}

void WordListModel::appendNonEmpty(const WordList& words)
{
    const qsizetype added = words.nonEmptyCount();
    if (added == 0)
        return;
    beginInsertRows({}, rowCount(), int(words_.size() + added) - 1);
    words_.appendNonEmpty(words);
    endInsertRows();
}

void WordListModel::removeAt(int row)
{
    beginRemoveRows({}, row, row);
    words_.removeAt(row);
    endRemoveRows();
}

QModelIndex WordListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= words_.size())
        return {};
    return createIndex(row, column);
}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(words_.size());
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return words_.at(index.row());
}
