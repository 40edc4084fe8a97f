// Test double of PopupMenu: records each menu shown with the enabled state of its commands and
// answers from a script (0 dismisses). A menu without a scripted answer is dismissed.
#pragma once

#include "platform/framework/MenuResource.h"
#include "platform/framework/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <deque>
#include <map>
#include <vector>

namespace platform {

class ScriptedPopupMenu final : public PopupMenu {
public:
    struct Shown {
        QString objectName;
        QPoint screenPoint;
        std::map<int, bool> enabled;  // command id -> enabled
    };

    void pushChoice(int command) { m_choices.push_back(command); }

    int track(QMenu& menu, const QPoint& screenPoint) override
    {
        Shown shown{menu.objectName(), screenPoint, {}};
        for (const QAction* action : menu.actions())
            if (commandOf(action) != 0)
                shown.enabled[commandOf(action)] = action->isEnabled();
        m_shown.push_back(shown);
        if (m_choices.empty())
            return 0;
        const int choice = m_choices.front();
        m_choices.pop_front();
        return choice;
    }

    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::deque<int> m_choices;
    std::vector<Shown> m_shown;
};

}  // namespace platform
