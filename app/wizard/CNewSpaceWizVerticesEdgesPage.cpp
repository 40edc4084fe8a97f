/*
 * Lets the user build vertex and edge rows and hands them to the sheet as texts. The rows live in
 * m_tables, whose two models feed the list views; the button handlers change m_tables, not the
 * views. Adding or changing a row runs a property dialog set up from the sheet's schemas, and its
 * values come back as quoted texts through valuesOf, while loadRow turns a row's texts into dialog
 * values again. A row's index serves as the element's id. Rows reach the sheet only when
 * OnKillActive copies them.
 */
#include "app/wizard/CNewSpaceWizVerticesEdgesPage.h"

#include "app/dialogs/CEdgePropertiesDlg.h"
#include "app/dialogs/CVertexPropertiesDlg.h"
#include "app/properties/OleVariantConversions.h"
#include "app/wizard/NewSpaceSheet.h"

#include "bx/model/support/Random.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <sstream>

namespace {

void addLabel(QWidget& page, const char* text, int x, int y, int width)
{
    auto* label = new QLabel(QString::fromLatin1(text), &page);
    platform::DialogUnits::standard().place(*label, x, y, width, 8);
}

// Each value as its own text, as WriteOleVariant writes it quoted (a colour by its name).
ValueTexts valueTexts(const PropertyDialogValues::PropertyList& properties,
                      const PropertyDialogValues::ValueList& values)
{
    ValueTexts texts;
    texts.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::ostringstream text;
        // Values past the end of the schema are still written, only without a property to guide
        // them, so two properties and three values give three texts.
        if (i < properties.size())
            WritePropertyOleVariant(text, properties[i], values[i], true);
        else
            WriteOleVariant(text, values[i], true);
        texts.push_back(text.str());
    }
    return texts;
}

ElementValueTexts valuesOf(const PropertyDialogValues& dialog)
{
    // The order is positional and must stay space, graph, view, the levels that loadRow reads back
    // by name.
    return {valueTexts(dialog.m_spaceProperties, dialog.m_spaceValues),
            valueTexts(dialog.m_graphProperties, dialog.m_graphValues),
            valueTexts(dialog.m_viewProperties, dialog.m_viewValues)};
}

// The texts are read against the schemas the sheet holds now, which the user may have changed on
// an earlier page since the row was made.
void loadRow(PropertyDialogValues& dialog, const NewSpaceSheet& sheet, bool vertex, const ElementValueTexts& row)
{
    if (vertex)
        LoadPropertiesFromTokens(dialog, sheet.m_vertexProperties, row.space, sheet.m_graphVertexProperties, row.graph,
                                 sheet.m_vertexViewProperties, row.view);
    else
        LoadPropertiesFromTokens(dialog, sheet.m_edgeProperties, row.space, sheet.m_graphEdgeProperties, row.graph,
                                 sheet.m_edgeViewProperties, row.view);
}

}  // namespace

CNewSpaceWizVerticesEdgesPage::CNewSpaceWizVerticesEdgesPage()
    : CNewSpaceWizPage(IDD, QStringLiteral("New Space - Actual Vertex and Edge Properties"), Back | Next)
{
    using Page = CNewSpaceWizVerticesEdgesPage;
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    addLabel(*this, "You can add some vertices and edges here:", 0, 4, 140);
    addLabel(*this, "Vertices", 0, 18, 26);
    m_vertexList = addList(1041, 0, 157, m_tables.vertexTable());
    addButtons({1043, 1044, 1045}, 157, 29, {&Page::OnAddVertex, &Page::OnDeleteVertex, &Page::OnVertexProperties});
    addLabel(*this, "Edges", 189, 18, 21);
    m_edgeList = addList(1042, 189, 190, m_tables.edgeTable());
    addButtons({1046, 1047, 1048}, 379, 28, {&Page::OnAddEdge, &Page::OnDeleteEdge, &Page::OnEdgeProperties});

    m_randomVertices = new QLineEdit(this);
    m_randomVertices->setObjectName(controlName(1056));
    units.place(*m_randomVertices, 35, 138, 40, 14);
    addLabel(*this, "vertices", 76, 141, 26);
    m_randomEdges = new QLineEdit(this);
    m_randomEdges->setObjectName(controlName(1059));
    units.place(*m_randomEdges, 107, 138, 40, 14);
    addLabel(*this, "edges", 149, 141, 20);
    auto* generate = new QPushButton(QStringLiteral("Generate Random Graph"), this);
    generate->setObjectName(controlName(1058));
    units.place(*generate, 178, 139, 115, 14);
    connect(generate, &QPushButton::clicked, this,
            [this] { sheet().guarded([this] { return OnGenerateRandomGraph(), true; }); });
}

CNewSpaceWizVerticesEdgesPage::~CNewSpaceWizVerticesEdgesPage()
{
    // m_tables is destroyed with the members, before the QWidget base deletes the two views as
    // children. Detaching the models first keeps a view from outliving the model it points to.
    m_vertexList->setModel(nullptr);
    m_edgeList->setModel(nullptr);
}

QTableView* CNewSpaceWizVerticesEdgesPage::addList(int id, int x, int width, VertexEdgeTableModel& model)
{
    auto* list = new QTableView(this);
    list->setObjectName(controlName(id));
    platform::DialogUnits::standard().place(*list, x, 28, width, 105);
    // The model has to be set before the column widths, because a header without sections ignores
    // them. The view does not own it: it belongs to m_tables.
    list->setModel(&model);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    // Every row has the same height, so that the view never measures all rows.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(false);
    for (int column = 0; column < model.columnCount(); ++column)
        list->setColumnWidth(column, model.columnWidth(column));
    return list;
}

void CNewSpaceWizVerticesEdgesPage::addButtons(const int (&ids)[3], int x, int y,
                                               void (CNewSpaceWizVerticesEdgesPage::*const (&handlers)[3])())
{
    static const char* const texts[] = {"add", "del", "prop"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(texts[i]), this);
        button->setObjectName(controlName(ids[i]));
        // Buttons are 14 units high on a step of 15, so y 29 gives tops at 29, 44 and 59 with one
        // unit between buttons.
        platform::DialogUnits::standard().place(*button, x, y + 15 * i, 22, 14);
        // Copied because the lambda outlives this call, while handlers refers to a temporary array
        // in the constructor.
        const auto handler = handlers[i];
        connect(button, &QPushButton::clicked, this,
                [this, handler] { sheet().guarded([this, handler] { return (this->*handler)(), true; }); });
    }
}

void CNewSpaceWizVerticesEdgesPage::OnInitDialog()
{
    // Runs once per page, so counts typed by the user are still in the edits on a later visit.
    m_randomVertices->setText(QString::number(m_nRandomVertices));
    m_randomEdges->setText(QString::number(m_nRandomEdges));
}

int CNewSpaceWizVerticesEdgesPage::selectionMark(const QTableView& list)
{
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CNewSpaceWizVerticesEdgesPage::OnAddVertex()
{
    const NewSpaceSheet& owner = sheet();
    CVertexPropertiesDlg dialog(&owner.messageBox(), this);
    // Ids count from 0, so with four vertices in rows 0 to 3 the dialog gets 4, the id of the next
    // one.
    dialog.m_nId = static_cast<int>(m_tables.rows().vertexCount());
    dialog.SetFormalProperties(owner.m_vertexProperties, owner.m_graphVertexProperties, owner.m_vertexViewProperties);
    if (owner.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    m_tables.addVertices(dialog.m_bCreateMultiple ? dialog.m_nCount : 1, valuesOf(dialog));
}

void CNewSpaceWizVerticesEdgesPage::OnDeleteVertex()
{
    m_tables.deleteVertex(selectionMark(*m_vertexList));
}

void CNewSpaceWizVerticesEdgesPage::OnVertexProperties()
{
    const int s = selectionMark(*m_vertexList);
    // Without this return, -1 would be cast to a huge index into the rows.
    if (s < 0)
        return;
    const NewSpaceSheet& owner = sheet();
    CVertexPropertiesDlg dialog(&owner.messageBox(), this);
    dialog.m_bCreating = false;
    dialog.m_nId = s;
    loadRow(dialog, owner, true, m_tables.rows().vertices()[static_cast<std::size_t>(s)]);
    if (owner.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    m_tables.setVertexValues(s, valuesOf(dialog));
}

void CNewSpaceWizVerticesEdgesPage::refuseUnknownEnds(CEdgePropertiesDlg& dialog) const
{
    // An empty string accepts the values, a text refuses them. The lambda is stored in the dialog
    // it refers to and reads the ids when it is called, not when it is installed, so it sees what
    // the user entered last.
    dialog.m_writeBack = [this, &dialog](const PropertyDialogValues&) {
        if (!dialog.m_bUseExistingVertices)
            return std::string();
        const auto refusal = m_tables.checkEdgeEnds(dialog.m_nFirstVertexId, dialog.m_nSecondVertexId);
        return refusal ? refusal->toStdString() : std::string();
    };
}

void CNewSpaceWizVerticesEdgesPage::OnAddEdge()
{
    const NewSpaceSheet& owner = sheet();
    CEdgePropertiesDlg dialog(&owner.messageBox(), this);
    dialog.m_nId = static_cast<int>(m_tables.rows().edgeCount());
    dialog.SetFormalProperties(owner.m_edgeProperties, owner.m_graphEdgeProperties, owner.m_edgeViewProperties);
    // Must be installed before the run, because the ends are checked while the dialog is still
    // open.
    refuseUnknownEnds(dialog);
    if (owner.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    const ElementValueTexts values = valuesOf(dialog);
    // Create-multiple takes precedence: with a count of 3, addEdgesWithNewVertices gets the 3 and
    // the two ids are not used, even if existing vertices were chosen.
    if (dialog.m_bCreateMultiple)
        m_tables.addEdgesWithNewVertices(dialog.m_nCount, values);
    else if (dialog.m_bUseExistingVertices)
        m_tables.addEdgeBetween(dialog.m_nFirstVertexId, dialog.m_nSecondVertexId, values);
    else
        m_tables.addEdgeWithNewVertices(values);
}

void CNewSpaceWizVerticesEdgesPage::OnDeleteEdge()
{
    m_tables.deleteEdge(selectionMark(*m_edgeList));
}

void CNewSpaceWizVerticesEdgesPage::OnEdgeProperties()
{
    const int s = selectionMark(*m_edgeList);
    if (s < 0)
        return;
    const NewSpaceSheet& owner = sheet();
    // A reference into the tables, so its ends and texts are read into the dialog before the run,
    // and setEdge takes its input from the dialog alone.
    const EdgeRow& row = m_tables.rows().edges()[static_cast<std::size_t>(s)];
    CEdgePropertiesDlg dialog(&owner.messageBox(), this);
    dialog.m_bCreating = false;
    dialog.m_nId = s;
    dialog.m_nFirstVertexId = static_cast<int>(row.v1);
    dialog.m_nSecondVertexId = static_cast<int>(row.v2);
    loadRow(dialog, owner, false, row.values);
    refuseUnknownEnds(dialog);
    if (owner.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    m_tables.setEdge(s, dialog.m_nFirstVertexId, dialog.m_nSecondVertexId, valuesOf(dialog));
}

bool CNewSpaceWizVerticesEdgesPage::readCount(const QLineEdit& edit, int& member)
{
    const VertexEdgeTables::Count count = VertexEdgeTables::readRandomCount(edit.text());
    // A refused text leaves member as it was, so the last good count survives.
    if (!count.error.isEmpty()) {
        sheet().messageBox().show({this, QStringLiteral("BxEdit"), count.error, platform::MessageIcon::Warning});
        return false;
    }
    member = static_cast<int>(count.value);
    return true;
}

void CNewSpaceWizVerticesEdgesPage::OnGenerateRandomGraph()
{
    // The test stops at the first bad count, so one click shows at most one message. A good vertex
    // count is stored even if the edge count is then refused: 10 and a bad text leave
    // m_nRandomVertices at 10 and the tables untouched.
    if (!readCount(*m_randomVertices, m_nRandomVertices) || !readCount(*m_randomEdges, m_nRandomEdges))
        return;
    m_tables.generateRandomGraph(m_nRandomVertices, m_nRandomEdges, bx::Random::shared());
}

bool CNewSpaceWizVerticesEdgesPage::OnKillActive()
{
    NewSpaceSheet& owner = sheet();
    const VertexEdgeRows& rows = m_tables.rows();
    // Each leave writes the rows afresh; without the clearing, going Back and then Next again
    // would append them a second time.
    owner.m_vertexRows.clear();
    owner.m_edgeRows.clear();
    owner.m_edgeEnds.clear();
    // Splits a row into three parallel lists, so entry i of space, graph and view belongs to the
    // same element.
    const auto put = [](NewSpaceAnswers::RowTexts& target, const ElementValueTexts& values) {
        target.space.push_back(values.space);
        target.graph.push_back(values.graph);
        target.view.push_back(values.view);
    };
    for (const ElementValueTexts& vertex : rows.vertices())
        put(owner.m_vertexRows, vertex);
    // Ends and texts share an index: if edge 0 runs from vertex 2 to vertex 5, m_edgeEnds[0] is
    // (2, 5) and its texts are entry 0 in the lists of m_edgeRows.
    for (const EdgeRow& edge : rows.edges()) {
        owner.m_edgeEnds.emplace_back(edge.v1, edge.v2);
        put(owner.m_edgeRows, edge.values);
    }
    return true;
}
