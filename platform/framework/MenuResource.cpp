/*
 * Builds Qt menus from plain tables and finds their actions again by command id. The id is stored
 * in each action's data, which links the three steps: makeCommandAction writes it, commandOf reads
 * it and findCommandAction searches for it. Shortcuts are attached last, through that same search.
 */
#include "platform/framework/MenuResource.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

QAction* makeCommandAction(QObject* parent, int id, const QString& text)
{
    // "&New\tCtrl+N" gives "&New"; the key text after the tab is dropped because the shortcut is
    // set separately.
    auto* action = new QAction(text.section(QLatin1Char('\t'), 0, 0), parent);
    action->setData(id);
    action->setObjectName(QStringLiteral("id%1").arg(id));
    return action;
}

int commandOf(const QAction* action)
{
    if (action == nullptr)
        return 0;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    // Data that is missing or not a number gives 0, the id reserved for separators.
    return ok ? id : 0;
}

void fillMenu(QMenu& menu, const std::vector<MenuItemResource>& items)
{
    for (const MenuItemResource& item : items) {
        if (item.id == 0)
            menu.addSeparator();
        else
            menu.addAction(makeCommandAction(&menu, item.id, QString::fromUtf8(item.text)));
    }
}

void buildMenuBar(QMenuBar& bar, const MenuResource& resource)
{
    for (const PopupResource& popup : resource.popups) {
        const QString title = QString::fromUtf8(popup.title);
        QMenu* menu = bar.addMenu(title);
        // The title "&File" gives the object name "menuFile"; the copy keeps the mnemonic in the
        // title itself.
        menu->setObjectName(QStringLiteral("menu") + QString(title).remove(QLatin1Char('&')));
        fillMenu(*menu, popup.items);
    }
    // Must follow the popups, since the actions are looked up in the finished menus; an
    // accelerator whose id is in no menu is ignored.
    for (const AcceleratorResource& accelerator : resource.accelerators) {
        if (QAction* action = findCommandAction(bar, accelerator.id))
            action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
    }
}

QAction* findCommandAction(const QMenuBar& bar, int id)
{
    // Looks at the direct items of each top-level menu and returns the first match; nested
    // submenus are not searched.
    for (QAction* top : bar.actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr)
            continue;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && commandOf(action) == id)
                return action;
        }
    }
    return nullptr;
}

}  // namespace platform
