// Menus described as data, as a resource script gives them, and built into Qt menus whose actions
// carry their command id.
#pragma once

#include <QString>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace platform {

// One item: a command id and its text ("&New\tCtrl+N"; what follows the tab is shown from the
// action's shortcut), or a separator (id 0).
struct MenuItemResource {
    int id;
    const char* text;
};

inline constexpr MenuItemResource kMenuSeparator{0, ""};

struct PopupResource {
    const char* title;
    std::vector<MenuItemResource> items;
};

// A key sequence in Qt's portable text ("Ctrl+N") bound to a command.
struct AcceleratorResource {
    int id;
    const char* keys;
};

struct MenuResource {
    std::vector<PopupResource> popups;
    std::vector<AcceleratorResource> accelerators;
};

// An action for a command: the text up to a tab, the id in its data, objectName "id<number>".
QAction* makeCommandAction(QObject* parent, int id, const QString& text);
// The command id of an action made by makeCommandAction; 0 for anything else.
int commandOf(const QAction* action);

// Appends the items to the menu, separators included.
void fillMenu(QMenu& menu, const std::vector<MenuItemResource>& items);
// One popup per resource entry (objectName "menu" + title without '&'), then the accelerators as
// the shortcuts of the actions with their ids.
void buildMenuBar(QMenuBar& bar, const MenuResource& resource);
// The action with the command id anywhere in the bar's menus; null when there is none.
QAction* findCommandAction(const QMenuBar& bar, int id);

}  // namespace platform
