/*
 * Ties a tree view to its row model and its editing delegate. Values live in the model's rows,
 * while text being typed lives in the open editor until it is committed. Methods that replace or
 * reset rows therefore close that editor first, and commitPendingEdit writes its text back before
 * the values are read.
 */
#include "platform/framework/PropertyGrid.h"

#include "platform/framework/PropertyGridDelegate.h"

#include <QHeaderView>

namespace platform {

PropertyGrid::PropertyGrid(QWidget* parent)
    : QTreeView(parent),
      m_model(std::make_unique<PropertyGridModel>()),
      m_delegate(new PropertyGridDelegate(this))
{
    setModel(m_model.get());
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setFrameShape(QFrame::Box);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // CurrentChanged opens the editor as soon as a cell becomes current, without an extra click.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setFocusPolicy(Qt::StrongFocus);
}

PropertyGrid::~PropertyGrid()
{
    // The model is a member and is destroyed before the QTreeView base, so the view lets go of it
    // first.
    setModel(nullptr);
}

PropertyGridRow* PropertyGrid::addRow(std::unique_ptr<PropertyGridRow> row)
{
    PropertyGridRow* added = m_model->addRow(std::move(row));
    // A new row starts collapsed in a tree view; expanding from its column 0 index shows its
    // sub-rows at once.
    expandRecursively(m_model->indexOf(added, 0));
    return added;
}

void PropertyGrid::removeAll()
{
    // Closing without commitData discards the typed text. It comes before the rows go, because a
    // line editor's validator refers to its row.
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_model->removeAll();
}

void PropertyGrid::setValue(PropertyGridRow* row, oleaut::Variant value)
{
    row->setValue(std::move(value));
    // The row does not tell the view about its new value; the model has to announce it.
    m_model->rowValueChanged(row);
}

void PropertyGrid::resetOriginalValues()
{
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The editor is closed beforehand so that text typed earlier cannot be committed over the
    // restored values.
    m_model->resetOriginalValues();
}

std::vector<oleaut::Variant> PropertyGrid::valueSequence() const
{
    std::vector<oleaut::Variant> values;
    // Each row appends its own part, so a group can add several values and positions in the result
    // need not match row indexes.
    for (int i = 0; i < rowCount(); ++i)
        row(i)->appendValueSequence(values);
    return values;
}

std::vector<oleaut::Variant> PropertyGrid::subRowValues(int index) const
{
    const PropertyGridRow* group = row(index);
    std::vector<oleaut::Variant> values;
    values.reserve(static_cast<std::size_t>(group->subRowCount()));
    for (int i = 0; i < group->subRowCount(); ++i)
        values.push_back(group->subRow(i)->value());
    return values;
}

void PropertyGrid::commitPendingEdit()
{
    QWidget* editor = openEditor();
    if (!editor)
        return;
    // The commit must come first, as closing with NoHint writes nothing back.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QWidget* PropertyGrid::openEditor() const
{
    return m_delegate->openEditor();
}

}  // namespace platform
