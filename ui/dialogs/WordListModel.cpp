/*
 * Presents a word list, held by reference and so required to outlive the model, as a flat single
 * column: index and data check positions against its current size, and data fetches one word per
 * request.
 */
#include "ui/dialogs/WordListModel.h"

WordListModel::WordListModel(const WordList& words, QObject* parent)
    : QAbstractListModel(parent), words_(words)
{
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
