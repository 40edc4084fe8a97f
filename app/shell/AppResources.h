// The editor's application-wide resources: the template string and title, the main menu with its
// accelerators and the items of the three context menus.
#pragma once

#include "platform/framework/MenuResource.h"

#include <QString>

#include <vector>

namespace bx_app_resources {

// Registers the compiled-in files (icon 125 as ":/bxedit/icon125.png"); may be called again.
void initialise();

// Resource 125: "BxEdit\nUntitled\nGraph\nBrellix Files (*.bxx)\n.bxx\nBrellix.Document\nBrellix Document".
const QString& templateString();
// String 57344.
const QString& appTitle();
// Menu 125 with accelerators 125 (and Ctrl+Q for Exit).
const platform::MenuResource& mainMenu();

struct ContextMenuResource {
    const char* name;
    int id;
    std::vector<platform::MenuItemResource> items;
};
// "Vertex" 316, "Edge" 317 and "Graph" 318.
const std::vector<ContextMenuResource>& contextMenus();

}  // namespace bx_app_resources
