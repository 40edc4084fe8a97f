/*
 * Edits an ordered list of property classes: column 0 holds a row's position, column 1 its class
 * name, and its data points at the registry's prototype. AppendPropertyItem fills the list, the
 * move and delete functions act on the ticked rows, and GetListProperties reads the order back.
 * Functions that change rows through rowsForEdit() work directly on the vector and then report the
 * touched range with rowsChanged().
 */
#include "app/properties/PropertyLists.h"

#include "app/properties/CPropertyRegistry.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// Row i and row `other` exchange their class text, prototype and tick.
void exchange(PropertyClassListModel::Row& row, PropertyClassListModel::Row& other)
{
    // texts[0] is left out: it states the position, so it must stay with the place and not travel
    // with the class.
    std::swap(row.texts[1], other.texts[1]);
    std::swap(row.data, other.data);
    std::swap(row.checked, other.checked);
}

}  // namespace

std::unique_ptr<PropertyClassListModel> MakePropertyClassList(QObject* parent)
{
    return std::make_unique<PropertyClassListModel>(QString(), 35, QStringLiteral("Type"), 100, parent);
}

void ShowPropertyClassList(QTableView& view, PropertyClassListModel& list)
{
    view.setModel(&list);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setShowGrid(true);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setStretchLastSection(false);
    // The widths come after setModel(), as the view has no columns to size before it has a model.
    for (int column = 0; column < 2; ++column)
        view.setColumnWidth(column, list.columnWidth(column));
}

void GetListProperties(std::vector<bx::Property*>& properties, const PropertyClassListModel& list)
{
    properties.clear();
    properties.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        properties.push_back(list.itemData(i));
}

void DeleteCheckedItems(PropertyClassListModel& list)
{
    list.removeCheckedRows();
    RenumberItems(list, 0);
}

void RenumberItems(PropertyClassListModel& list, int first)
{
    auto& rows = list.rowsForEdit();
    const int begin = std::max(first, 0);
    for (int i = static_cast<int>(rows.size()) - 1; i >= begin; --i)
        rows[static_cast<std::size_t>(i)].texts[0] = QString::number(i);
    list.rowsChanged(begin, static_cast<int>(rows.size()) - 1);
}

void MoveCheckedItemsUp(PropertyClassListModel& list)
{
    auto& rows = list.rowsForEdit();
    if (rows.empty() || rows.front().checked)
        return;
    int first = -1;
    int last = -1;
    // Going from top to bottom keeps a ticked block together. With A B C D and C, D ticked, i = 2
    // gives A C B D and i = 3 gives A C D B, reported as rows 1 to 3. The other direction would
    // swap D with C first and leave C in the last row.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!rows[i].checked)
            continue;
        exchange(rows[i], rows[i - 1]);
        first = first < 0 ? static_cast<int>(i - 1) : first;
        last = static_cast<int>(i);
    }
    if (first >= 0)
        list.rowsChanged(first, last);
}

void MoveCheckedItemsDown(PropertyClassListModel& list)
{
    auto& rows = list.rowsForEdit();
    if (rows.empty() || rows.back().checked)
        return;
    int first = -1;
    int last = -1;
    // The test lowers i before the body runs, so the second last row comes first. An empty list
    // has returned above, since size() - 1 would wrap around.
    for (std::size_t i = rows.size() - 1; i-- > 0;) {
        if (!rows[i].checked)
            continue;
        exchange(rows[i], rows[i + 1]);
        last = last < 0 ? static_cast<int>(i + 1) : last;
        first = static_cast<int>(i);
    }
    if (first >= 0)
        list.rowsChanged(first, last);
}

void AppendPropertyItem(PropertyClassListModel& list, const bx::Property* property)
{
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    const std::string& name = registry.GetPropertyName(property);
    bx::Property* prototype = registry.GetPrototype(name);
    // Before the append, count() is the new row's index. A lookup that throws above leaves the
    // list as it was.
    list.appendRow(QString::number(list.count()), QString::fromStdString(name), prototype);
}
