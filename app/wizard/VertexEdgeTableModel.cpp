/*
 * Presents VertexEdgeRows to Qt as a flat, read-only table. The rows change outside the model, so
 * m_shownRows holds the count last announced to the views, while the cell texts come from the live
 * rows. After each change of the rows one of the show methods must run, or the views keep the old
 * count or texts.
 */
#include "app/wizard/VertexEdgeTableModel.h"

#include "app/wizard/VertexEdgeRows.h"

namespace {

struct Column {
    const char* title;
    int width;
};

constexpr Column vertexColumns[] = {{"Id", 30}, {"Space", 70}, {"Graph", 70}, {"View", 70}};
constexpr Column edgeColumns[] = {{"Id", 30}, {"V1", 30}, {"V2", 30}, {"Space", 70}, {"Graph", 70}, {"View", 70}};

QString joined(const ValueTexts& values)
{
    return QString::fromStdString(JoinValueTexts(values));
}

QString levelText(const ElementValueTexts& values, int level)
{
    switch (level) {
    case 0: return joined(values.space);
    case 1: return joined(values.graph);
    default: return joined(values.view);
    }
}

}  // namespace

// Keeps only a reference, so the rows must outlive the model. Rows that exist already count as
// shown.
VertexEdgeTableModel::VertexEdgeTableModel(const VertexEdgeRows& rows, Table table, QObject* parent)
    : QAbstractTableModel(parent),
      m_rows(rows),
      m_table(table),
      m_shownRows(rowsNow())
{
}

int VertexEdgeTableModel::rowsNow() const
{
    return static_cast<int>(m_table == Table::Vertices ? m_rows.vertexCount() : m_rows.edgeCount());
}

int VertexEdgeTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_shownRows;
}

int VertexEdgeTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_table == Table::Vertices ? 4 : 6;
}

QString VertexEdgeTableModel::text(int row, int column) const
{
    // The Id is not stored: it is the row's position, so it follows deletions by itself.
    if (column == 0)
        return QString::number(row);
    const auto index = static_cast<std::size_t>(row);
    if (m_table == Table::Vertices)
        return levelText(m_rows.vertices().at(index), column - 1);
    const EdgeRow& edge = m_rows.edges().at(index);
    if (column == 1)
        return QString::number(edge.v1);
    if (column == 2)
        return QString::number(edge.v2);
    // Columns 3, 4 and 5 become levels 0, 1 and 2; the vertex table has no end columns and
    // subtracts 1 instead.
    return levelText(edge.values, column - 3);
}

QVariant VertexEdgeTableModel::data(const QModelIndex& index, int role) const
{
    // Compares with the live count, not m_shownRows: after a deletion that is not yet announced, a
    // view may still ask for a row that is gone, and gets an empty value.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowsNow())
        return {};
    return text(index.row(), index.column());
}

QVariant VertexEdgeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    // The check of section against columnCount() keeps the index inside the chosen array, which
    // has 4 or 6 entries.
    const Column* columns = m_table == Table::Vertices ? vertexColumns : edgeColumns;
    return QString::fromLatin1(columns[section].title);
}

int VertexEdgeTableModel::columnWidth(int column) const
{
    const Column* columns = m_table == Table::Vertices ? vertexColumns : edgeColumns;
    return columns[column].width;
}

void VertexEdgeTableModel::showAppendedRows()
{
    const int now = rowsNow();
    // Fewer rows than shown cannot be announced as an insertion, so the table is reset; an equal
    // count needs no signal.
    if (now <= m_shownRows) {
        if (now < m_shownRows)
            showAllRows();
        return;
    }
    // With 5 rows shown and 8 present, rows 5 to 7 are announced. The shown count has to change
    // between the begin and end calls, because views read rowCount() when the insertion ends.
    beginInsertRows(QModelIndex(), m_shownRows, now - 1);
    m_shownRows = now;
    endInsertRows();
}

void VertexEdgeTableModel::showAllRows()
{
    beginResetModel();
    m_shownRows = rowsNow();
    endResetModel();
}

void VertexEdgeTableModel::showRowChanged(int row)
{
    // A row not yet announced is unknown to the views, so no change is signalled for it.
    if (row < 0 || row >= m_shownRows)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
