/*
 * Builds a page of property class lists from its ListSpecs and turns them into the sheet's
 * schemas. The constructor makes a model, a view and four buttons per spec, OnInitDialog shows the
 * models and appends the presets, and the buttons then edit the models. OnKillActive reads each
 * model into the schema vector that its spec names.
 */
#include "app/wizard/SchemaListsPage.h"

#include "app/properties/CPropClassList.h"
#include "app/properties/CPropertyRegistry.h"
#include "app/properties/PropertyLists.h"
#include "app/wizard/NewSpaceSheet.h"

#include "platform/framework/DialogUnits.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

SchemaListsPage::SchemaListsPage(int dialogId, const QString& caption, int buttons, std::vector<ListSpec> lists)
    : CNewSpaceWizPage(dialogId, caption, buttons)
{
    for (ListSpec& spec : lists) {
        m_lists.push_back(List{std::move(spec), MakePropertyClassList(), nullptr});
        createControls(m_lists.back());
    }
}

// The views are children of the page, so they are destroyed only after m_lists and its models;
// they let go of the models first.
SchemaListsPage::~SchemaListsPage()
{
    for (List& list : m_lists)
        list.view->setModel(nullptr);
}

void SchemaListsPage::createControls(List& list)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    const ListSpec& spec = list.spec;
    auto* label = new QLabel(QString::fromLatin1(spec.label), this);
    units.place(*label, spec.x, 4, spec.labelWidth, 8);

    list.view = new QTableView(this);
    list.view->setObjectName(controlName(spec.listId));
    units.place(*list.view, spec.x, 15, 100, 118);

    static const char* const texts[] = {"add", "del", "up", "down"};
    // The actions capture the model, not the List: m_lists may move its entries as it grows, while
    // the model keeps its heap address.
    PropertyClassListModel& model = *list.model;
    const std::function<void()> actions[] = {
        [this, &model] {
            // The sheet is looked up at the click, and guarded() keeps an exception from the
            // dialog from leaving the slot.
            sheet().guarded([this, &model] {
                AddPropertyClassesToList(model, sheet().dialogRunner(), this);
                return true;
            });
        },
        [&model] { DeleteCheckedItems(model); },
        [&model] { MoveCheckedItemsUp(model); },
        [&model] { MoveCheckedItemsDown(model); },
    };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(texts[i]), this);
        button->setObjectName(controlName(spec.buttonIds[i]));
        // The buttons touch the right edge of the 100 unit wide list, at heights 15, 30, 45 and
        // 60.
        units.place(*button, spec.x + 100, 15 + 15 * i, 22, 14);
        connect(button, &QPushButton::clicked, this, actions[i]);
    }
}

void SchemaListsPage::OnInitDialog()
{
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    for (List& list : m_lists) {
        ShowPropertyClassList(*list.view, *list.model);
        for (const char* preset : list.spec.presets)
            AppendPropertyItem(*list.model, registry.GetPrototype(preset));
    }
}

bool SchemaListsPage::OnKillActive()
{
    NewSpaceSheet& owner = sheet();
    // The member pointer selects the sheet's vector, so one loop serves every schema; leaving the
    // page is not refused.
    for (const List& list : m_lists)
        GetListProperties(owner.*(list.spec.schema), *list.model);
    return true;
}
