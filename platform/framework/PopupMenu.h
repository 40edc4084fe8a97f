// Popup menus that return the chosen command instead of sending it. The view window asks through
// this interface, so that tests script the choice instead of blocking in exec().
#pragma once

#include <QPoint>

class QMenu;

namespace platform {

class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    // Shows the menu at the screen point; the chosen action's command id, 0 when dismissed.
    virtual int track(QMenu& menu, const QPoint& screenPoint) = 0;
};

// The real popup: QMenu::exec.
class QtPopupMenu final : public PopupMenu {
public:
    int track(QMenu& menu, const QPoint& screenPoint) override;
};

}  // namespace platform
