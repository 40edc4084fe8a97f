/*
 * Feeds Qt views from a flat vector of rows with two text columns and a tick in the first. Views
 * read through data and change ticks through setData, which ends in setChecked like a tick set
 * from code. Each single change announces itself, while bulk edits made through rowsForEdit stay
 * unseen by views until rowsChanged is called for them.
 */
#include "app/properties/PropertyClassListModel.h"

#include <algorithm>

PropertyClassListModel::PropertyClassListModel(const QString& title0, int width0, const QString& title1, int width1,
                                               QObject* parent)
    : QAbstractTableModel(parent),
      m_titles{title0, title1},
      m_widths{width0, width1}
{
}

int PropertyClassListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell; answering 0 keeps the table flat.
    return parent.isValid() ? 0 : count();
}

int PropertyClassListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PropertyClassListModel::data(const QModelIndex& index, int role) const
{
    // An index past the last row gets an empty answer here instead of the exception that row()
    // would throw.
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row& entry = row(index.row());
    if (role == Qt::DisplayRole)
        return entry.texts[index.column()];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return entry.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool PropertyClassListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // setChecked emits the change signal, so none is sent here. A partially checked state counts
    // as unticked.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags PropertyClassListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant PropertyClassListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_titles[section];
    return {};
}

void PropertyClassListModel::appendRow(const QString& text0, const QString& text1, bx::Property* data)
{
    const int index = count();
    // Qt requires this announcement before the vector grows. The old count is the new row's index.
    beginInsertRows(QModelIndex(), index, index);
    m_rows.push_back(Row{{text0, text1}, data, false});
    endInsertRows();
}

void PropertyClassListModel::setText(int index, int column, const QString& text)
{
    m_rows.at(static_cast<std::size_t>(index)).texts[column] = text;
    const QModelIndex cell = this->index(index, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void PropertyClassListModel::setChecked(int index, bool checked)
{
    m_rows.at(static_cast<std::size_t>(index)).checked = checked;
    const QModelIndex cell = this->index(index, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void PropertyClassListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void PropertyClassListModel::removeCheckedRows()
{
    // Without a ticked row the reset is skipped, since a reset makes views drop their selection
    // and current item.
    if (std::none_of(m_rows.begin(), m_rows.end(), [](const Row& entry) { return entry.checked; }))
        return;
    beginResetModel();
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& entry) { return entry.checked; }),
                 m_rows.end());
    endResetModel();
}

void PropertyClassListModel::rowsChanged(int first, int last)
{
    // An empty range is normal: for an empty list, 0 to count() - 1 is 0 to -1.
    if (first > last)
        return;
    // Covers both columns and, with no roles given, all roles. It announces changed contents only,
    // so edits through rowsForEdit must not add or remove rows.
    emit dataChanged(index(first, 0), index(last, 1));
}
