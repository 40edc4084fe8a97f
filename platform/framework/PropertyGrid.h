// The property grid: a two-column tree of named values (VARIANTs) with groups, edited in place by
// editors made on demand. Flat look, grid lines in RGB(236, 233, 216), no header and no
// description area (rows keep their descriptions).
#pragma once

#include "platform/framework/PropertyGridModel.h"

#include <QTreeView>

#include <memory>
#include <vector>

namespace platform {

class PropertyGridDelegate;

class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // Adds a top-level row (a group with its sub-rows, or a value row) and shows it expanded.
    PropertyGridRow* addRow(std::unique_ptr<PropertyGridRow> row);
    void removeAll();
    int rowCount() const { return m_model->topLevelCount(); }
    PropertyGridRow* row(int index) const { return m_model->topLevelRow(index); }

    // Changes a row's value and shows it.
    void setValue(PropertyGridRow* row, oleaut::Variant value);
    // Every row back to the value it was added with.
    void resetOriginalValues();

    // The values in row order: each top-level row's own value, or its sub-rows' values.
    std::vector<oleaut::Variant> valueSequence() const;
    // The values of one top-level row's sub-rows, in order.
    std::vector<oleaut::Variant> subRowValues(int index) const;

    // Writes the text of an editor still open into its row and closes the editor; callers do
    // this before they read the grid (OK, Next, Finish).
    void commitPendingEdit();
    // The editor now open, or null.
    QWidget* openEditor() const;

    PropertyGridModel& model() const { return *m_model; }
    QModelIndex valueIndex(const PropertyGridRow* row) const { return m_model->indexOf(row, 1); }

private:
    std::unique_ptr<PropertyGridModel> m_model;
    PropertyGridDelegate* m_delegate;
};

}  // namespace platform
