/*
 * Owns the context menus by id and finds them by id or title.
 */
#include "platform/framework/ContextMenuRegistry.h"

#include <QMenu>

#include <stdexcept>

namespace platform {

// Defined here, where QMenu is complete; the header only declares it, and unique_ptr needs the
// full type to delete a menu.
ContextMenuRegistry::ContextMenuRegistry() = default;
ContextMenuRegistry::~ContextMenuRegistry() = default;

QMenu& ContextMenuRegistry::registerMenu(const QString& name, int id, const std::vector<MenuItemResource>& items)
{
    // Both keys are checked before anything is created, so a refused call leaves the registry
    // unchanged.
    if (m_menus.count(id) != 0 || menu(name) != nullptr)
        throw std::logic_error("Context menu " + name.toStdString() + " (" + std::to_string(id) +
                               ") is already registered");
    auto created = std::make_unique<QMenu>(name);
    created->setObjectName(QStringLiteral("id%1").arg(id));
    fillMenu(*created, items);
    // Taken before the move; it stays valid because the map holds a pointer, not the menu itself.
    QMenu& result = *created;
    m_menus.emplace(id, std::move(created));
    return result;
}

QMenu* ContextMenuRegistry::menu(int id) const
{
    const auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : found->second.get();
}

QMenu* ContextMenuRegistry::menu(const QString& name) const
{
    for (const auto& [id, registered] : m_menus) {
        if (registered->title() == name)
            return registered.get();
    }
    return nullptr;
}

// Ascending, as std::map keeps its keys sorted.
std::vector<int> ContextMenuRegistry::ids() const
{
    std::vector<int> result;
    for (const auto& entry : m_menus)
        result.push_back(entry.first);
    return result;
}

}  // namespace platform
