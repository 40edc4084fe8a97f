// Operations on the property class lists of the new-space wizard: ordered schemas of registry
// prototypes, edited with check boxes and the add, delete and move buttons.
#pragma once

#include "app/properties/PropertyClassListModel.h"

#include <memory>
#include <vector>

class QObject;
class QTableView;

namespace bx {
class Property;
}

// An empty schema list: an untitled number column of 35 pixels and "Type", 100 pixels.
std::unique_ptr<PropertyClassListModel> MakePropertyClassList(QObject* parent = nullptr);
// Shows the list in a report view with check boxes, full-row single selection and grid lines.
void ShowPropertyClassList(QTableView& view, PropertyClassListModel& list);

// Empties `properties`, then appends the prototype of every row from top to bottom.
void GetListProperties(std::vector<bx::Property*>& properties, const PropertyClassListModel& list);
// Deletes every ticked row, then renumbers all rows.
void DeleteCheckedItems(PropertyClassListModel& list);
// Writes each row's index into column 0, from the last row down to `first`.
void RenumberItems(PropertyClassListModel& list, int first);
// Moves the ticked rows one place up (down), ticks included; nothing at all when the first (last)
// row is ticked. The numbers in column 0 stay where they are.
void MoveCheckedItemsUp(PropertyClassListModel& list);
void MoveCheckedItemsDown(PropertyClassListModel& list);
// Appends a row for the property's class, referring to the registry's prototype; a class that is
// not registered raises "Property is not registered".
void AppendPropertyItem(PropertyClassListModel& list, const bx::Property* property);
