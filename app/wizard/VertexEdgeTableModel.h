// One of the two lists of the wizard's vertices-and-edges page over VertexEdgeRows: the vertex
// table ("Id", "Space", "Graph", "View") or the edge table ("Id", "V1", "V2", "Space", "Graph",
// "View"). Texts are made when a cell is shown; changes are announced in batches.
#pragma once

#include <QAbstractTableModel>

class VertexEdgeRows;

class VertexEdgeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Table { Vertices, Edges };

    VertexEdgeTableModel(const VertexEdgeRows& rows, Table table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Column width in pixels.
    int columnWidth(int column) const;
    // The text of a cell as the list shows it.
    QString text(int row, int column) const;

    // Announces the rows appended since the last announcement, in one insertion.
    void showAppendedRows();
    // Announces a change of any kind (deletions): the whole table again.
    void showAllRows();
    // Announces new texts of one row.
    void showRowChanged(int row);

private:
    int rowsNow() const;

    const VertexEdgeRows& m_rows;
    Table m_table;
    int m_shownRows = 0;
};
