/*
 * Shows the graph's own values in one grid with two groups, built anew from the sheet on each
 * activation and written back when the page is left. The rebuild picks up schemas changed on
 * earlier pages, while values already entered come back from the sheet. Group order links both
 * directions: what OnSetActive adds first, OnKillActive reads as group 0.
 */
#include "app/wizard/CNewSpaceWizCreateGraphPage.h"

#include "app/properties/CPropertyRegistry.h"
#include "app/properties/OleVariantConversions.h"
#include "app/properties/PropertyValueRows.h"
#include "app/wizard/NewSpaceSheet.h"

#include "platform/framework/DialogUnits.h"
#include "platform/framework/PropertyGrid.h"

#include <QLabel>

CNewSpaceWizCreateGraphPage::CNewSpaceWizCreateGraphPage()
    : CNewSpaceWizPage(IDD, QStringLiteral("New Space - Actual Graph Properties"), Back | Next)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    auto* label = new QLabel(QStringLiteral("Graph Properties:"), this);
    label->setObjectName(controlName(1040));
    units.place(*label, 0, 4, 56, 8);
    auto* note = new QLabel(
        QStringLiteral(
            "A graph can be a vertex in a super graph, so it has vertex properties as well as graph properties"),
        this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    units.place(*note, 251, 18, 135, 87);
    m_grid = new platform::PropertyGrid(this);
    // QRect::bottom() is the last pixel row inside the label, so a label at y 8 and 16 high has
    // bottom 23 and puts the grid at 29, five pixels below it.
    m_grid->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, 350, 192);
}

void CNewSpaceWizCreateGraphPage::OnInitDialog()
{
    m_grid->show();
}

void CNewSpaceWizCreateGraphPage::OnSetActive()
{
    NewSpaceSheet& owner = sheet();
    m_grid->removeAll();
    addGroup(QStringLiteral("Graph Properties"), owner.m_graphProperties, owner.m_graphValues,
             QStringLiteral("Graph Property"));
    addGroup(QStringLiteral("Vertex Properties"), owner.m_vertexProperties, owner.m_graphVertexValues,
             QStringLiteral("Vertex Property"));
}

void CNewSpaceWizCreateGraphPage::addGroup(const QString& name, const std::vector<bx::Property*>& schema,
                                           std::vector<platform::oleaut::Variant>& values, const QString& description)
{
    // Values pair with properties by index. With three properties and one value the list grows to
    // three; with five values it keeps its length and only the first three get rows.
    if (values.size() < schema.size())
        values.resize(schema.size());
    auto group = platform::PropertyGridRow::group(name);
    for (std::size_t i = 0; i < schema.size(); ++i) {
        InitOleVariant(values[i], schema[i]);
        group->addSubRow(MakePropertyValueRow(schema[i], values[i], description));
    }
    m_grid->addRow(std::move(group));
}

bool CNewSpaceWizCreateGraphPage::OnKillActive()
{
    // A value still open in the editor must be committed first, or the lists read below would miss
    // it.
    m_grid->commitPendingEdit();
    NewSpaceSheet& owner = sheet();
    owner.m_graphValues = m_grid->subRowValues(0);
    owner.m_graphVertexValues = m_grid->subRowValues(1);
    return true;
}
