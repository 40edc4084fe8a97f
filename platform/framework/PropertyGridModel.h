// The item model of a property grid: two columns (name, value) over a tree of PropertyGridRow,
// which the model owns.
#pragma once

#include "platform/framework/PropertyGridRow.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace platform {

class PropertyGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;
    ~PropertyGridModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    PropertyGridRow* addRow(std::unique_ptr<PropertyGridRow> row);
    void removeAll();
    int topLevelCount() const { return static_cast<int>(m_rows.size()); }
    PropertyGridRow* topLevelRow(int index) const { return m_rows.at(static_cast<std::size_t>(index)).get(); }

    // The row behind an index, or null.
    static PropertyGridRow* rowOf(const QModelIndex& index);
    QModelIndex indexOf(const PropertyGridRow* row, int column) const;
    // Announces a value changed outside the model.
    void rowValueChanged(const PropertyGridRow* row);
    // Every row back to its original value.
    void resetOriginalValues();

private:
    // dataChanged for the values of every row under `parent`.
    void announceValues(const QModelIndex& parent);

    std::vector<std::unique_ptr<PropertyGridRow>> m_rows;
};

}  // namespace platform
