// Named context menus, each a QMenu registered under its resource id; the view window takes a menu
// by id and shows it, and the chosen action's data is the command id.
#pragma once

#include "platform/framework/MenuResource.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QMenu;

namespace platform {

class ContextMenuRegistry {
public:
    ContextMenuRegistry();
    ~ContextMenuRegistry();

    // Registers a menu (title the name, objectName "id<number>") with its items; std::logic_error
    // when the id or the name is taken.
    QMenu& registerMenu(const QString& name, int id, const std::vector<MenuItemResource>& items = {});

    // Null when nothing is registered under the id or name.
    QMenu* menu(int id) const;
    QMenu* menu(const QString& name) const;
    std::vector<int> ids() const;

private:
    std::map<int, std::unique_ptr<QMenu>> m_menus;
};

}  // namespace platform
