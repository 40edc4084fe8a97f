// The rows of a property class list: two text columns, a check box in the first column and a
// property prototype per row (not owned). Bulk operations notify views once, so that editing
// stays linear in the row count.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace bx {
class Property;
}

class PropertyClassListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString texts[2];
        bx::Property* data = nullptr;
        bool checked = false;
    };

    // Column titles and widths in pixels.
    PropertyClassListModel(const QString& title0, int width0, const QString& title1, int width1,
                           QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int columnWidth(int column) const { return m_widths[column]; }
    int count() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    QString text(int index, int column) const { return row(index).texts[column]; }
    bx::Property* itemData(int index) const { return row(index).data; }
    bool isChecked(int index) const { return row(index).checked; }

    void appendRow(const QString& text0, const QString& text1, bx::Property* data);
    void setText(int index, int column, const QString& text);
    void setChecked(int index, bool checked);
    void clear();
    // Removes every ticked row in one step.
    void removeCheckedRows();

    // Direct access for bulk edits: changes made through it are announced by rowsChanged.
    std::vector<Row>& rowsForEdit() { return m_rows; }
    void rowsChanged(int first, int last);

private:
    std::vector<Row> m_rows;
    QString m_titles[2];
    int m_widths[2];
};
