// The common form of the wizard's three schema pages: two or three property class lists side by
// side, each with its label and its "add", "del", "up" and "down" buttons, preset rows, and the
// sheet's schema that it fills when the page is left.
#pragma once

#include "app/properties/PropertyClassListModel.h"
#include "app/wizard/CNewSpaceWizPage.h"
#include "app/wizard/NewSpaceAnswers.h"

#include <memory>
#include <vector>

class QTableView;

class SchemaListsPage : public CNewSpaceWizPage {
    Q_OBJECT
public:
    // One list: its label, its control ids (list, add, del, up, down), its left edge and label
    // width in dialog units, its preset classes and the sheet's schema it fills.
    struct ListSpec {
        const char* label;
        int labelWidth;
        int x;
        int listId;
        int buttonIds[4];
        std::vector<const char*> presets;
        std::vector<bx::Property*> NewSpaceAnswers::*schema;
    };

    SchemaListsPage(int dialogId, const QString& caption, int buttons, std::vector<ListSpec> lists);
    ~SchemaListsPage() override;

    int listCount() const { return static_cast<int>(m_lists.size()); }
    PropertyClassListModel& list(int index) const { return *m_lists.at(static_cast<std::size_t>(index)).model; }

    bool OnKillActive() override;

protected:
    void OnInitDialog() override;

private:
    struct List {
        ListSpec spec;
        std::unique_ptr<PropertyClassListModel> model;
        QTableView* view = nullptr;
    };

    void createControls(List& list);

    std::vector<List> m_lists;
};
