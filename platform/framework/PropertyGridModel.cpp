/*
 * Presents a tree of row objects to Qt views, with each valid index carrying its row's raw
 * pointer. Views go down the tree through index() and rowCount(), and up through parent(), which
 * asks the row for its own parent. Edits arrive in setData(), which leaves the checking to the row
 * and announces just the changes it accepts. Code that changes a row directly must call
 * rowValueChanged() afterwards, or views keep showing the old text.
 */
#include "platform/framework/PropertyGridModel.h"

#include <QFont>

#include <algorithm>

namespace platform {

PropertyGridModel::~PropertyGridModel() = default;

PropertyGridRow* PropertyGridModel::rowOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<PropertyGridRow*>(index.internalPointer()) : nullptr;
}

QModelIndex PropertyGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column > 1 || row >= rowCount(parent))
        return {};
    // An invalid parent has no row behind it and stands for the root, whose children are the
    // top-level rows. The check above keeps row within what the throwing at() lookups accept.
    const PropertyGridRow* owner = rowOf(parent);
    PropertyGridRow* child = owner ? owner->subRow(row) : topLevelRow(row);
    return createIndex(row, column, child);
}

QModelIndex PropertyGridModel::parent(const QModelIndex& child) const
{
    const PropertyGridRow* row = rowOf(child);
    if (!row || !row->parent())
        return {};
    return indexOf(row->parent(), 0);
}

QModelIndex PropertyGridModel::indexOf(const PropertyGridRow* row, int column) const
{
    if (!row)
        return {};
    // A top-level row answers -1, because only the model knows its place, so m_rows is searched
    // instead. A row that is not there gets an invalid index.
    int position = row->indexInParent();
    if (position < 0) {
        const auto found =
            std::find_if(m_rows.begin(), m_rows.end(),
                         [row](const std::unique_ptr<PropertyGridRow>& top) { return top.get() == row; });
        if (found == m_rows.end())
            return {};
        position = static_cast<int>(found - m_rows.begin());
    }
    return createIndex(position, column, const_cast<PropertyGridRow*>(row));
}

int PropertyGridModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.column() > 0)
        return 0;
    const PropertyGridRow* row = rowOf(parent);
    return row ? row->subRowCount() : topLevelCount();
}

int PropertyGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant PropertyGridModel::data(const QModelIndex& index, int role) const
{
    const PropertyGridRow* row = rowOf(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole: return index.column() == 0 ? row->name() : row->displayText();
    case Qt::EditRole: return index.column() == 0 ? row->name() : row->editText();
    case Qt::ToolTipRole:
    case Qt::StatusTipRole: return row->description();
    case Qt::FontRole:
        if (row->isGroup() && index.column() == 0) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default: return {};
    }
}

bool PropertyGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    PropertyGridRow* row = rowOf(index);
    if (!row || index.column() != 1 || role != Qt::EditRole || !row->setFromText(value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const
{
    const PropertyGridRow* row = rowOf(index);
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 1 && row->editor() != PropertyGridRow::Editor::None)
        flags |= Qt::ItemIsEditable;
    return flags;
}

PropertyGridRow* PropertyGridModel::addRow(std::unique_ptr<PropertyGridRow> row)
{
    const int position = topLevelCount();
    // The position names both the first and the last new row: with three rows present, the fourth
    // goes in as 3 to 3.
    beginInsertRows(QModelIndex(), position, position);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return m_rows.back().get();
}

void PropertyGridModel::removeAll()
{
    // The reset makes views drop their indexes, whose pointers dangle once the rows are freed.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void PropertyGridModel::rowValueChanged(const PropertyGridRow* row)
{
    const QModelIndex cell = indexOf(row, 1);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void PropertyGridModel::resetOriginalValues()
{
    if (m_rows.empty())
        return;
    for (const auto& row : m_rows)
        row->resetOriginalValue();
    announceValues(QModelIndex());
}

void PropertyGridModel::announceValues(const QModelIndex& parent)
{
    const int count = rowCount(parent);
    if (count == 0)
        return;
    // One dataChanged can cover only siblings, so each level gets its own signal. With two
    // top-level rows, the first holding three sub-rows, the signals span rows 0 to 1 and then rows
    // 0 to 2 under the first.
    emit dataChanged(index(0, 1, parent), index(count - 1, 1, parent));
    // The recursion goes through column 0, since rowCount() gives 0 under column 1.
    for (int i = 0; i < count; ++i)
        announceValues(index(i, 0, parent));
}

}  // namespace platform
