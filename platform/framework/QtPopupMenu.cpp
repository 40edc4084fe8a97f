/*
 * Shows a menu modally and returns the chosen action's command, or 0 when nothing was chosen.
 */
#include "platform/framework/PopupMenu.h"

#include "platform/framework/MenuResource.h"

#include <QMenu>

namespace platform {

int QtPopupMenu::track(QMenu& menu, const QPoint& screenPoint)
{
    const QAction* chosen = menu.exec(screenPoint);
    return chosen == nullptr ? 0 : commandOf(chosen);
}

}  // namespace platform
