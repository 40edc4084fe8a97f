/*
 * Builds the wizard page that shows a new space's vertices and edges in two lists, deletes rows or
 * generates random ones, and hands the result to the sheet. The rows live in m_tables, whose two
 * table models feed the lists, so the handlers change the tables and never the list widgets.
 * Button clicks run through the sheet's guarded, so an exception from a handler ends in an error
 * box. The sheet gets its copy of the rows in OnKillActive and knows nothing of later changes
 * until that runs again.
 */
#include "app/CNewSpaceWizVerticesEdgesPage.h"

#include "app/CNewSpaceWiz.h"

#include "bx/model/support/Random.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

void addLabel(QWidget& page, const char* text, int x, int y, int width)
{
    auto* label = new QLabel(QString::fromLatin1(text), &page);
    platform::DialogUnits::standard().place(*label, x, y, width, 8);
}

} // namespace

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
    // The handler returns nothing while guarded wants a bool, so the comma expression supplies
    // true.
    connect(generate, &QPushButton::clicked, this,
            [this] { sheet().guarded([this] { return OnGenerateRandomGraph(), true; }); });
}

// Members are destroyed before the base class deletes the child widgets, so the lists must let go
// of the table models while these still exist.
CNewSpaceWizVerticesEdgesPage::~CNewSpaceWizVerticesEdgesPage()
{
    m_vertexList->setModel(nullptr);
    m_edgeList->setModel(nullptr);
}

QTableView* CNewSpaceWizVerticesEdgesPage::addList(int id, int x, int width, VertexEdgeTableModel& model)
{
    auto* list = new QTableView(this);
    list->setObjectName(controlName(id));
    platform::DialogUnits::standard().place(*list, x, 28, width, 105);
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
    // Widths can be set only after setModel, because the header has no sections before it knows
    // the model's columns.
    for (int column = 0; column < model.columnCount(); ++column)
        list->setColumnWidth(column, model.columnWidth(column));
    return list;
}

// The ids, the texts and the handlers are matched by index: entry 0 is "add", 1 is "del" and 2 is
// "prop".
void CNewSpaceWizVerticesEdgesPage::addButtons(const int (&ids)[3], int x, int y,
                                               void (CNewSpaceWizVerticesEdgesPage::*const (&handlers)[3])())
{
    static const char* const texts[] = {"add", "del", "prop"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(texts[i]), this);
        button->setObjectName(controlName(ids[i]));
        // Buttons are 14 units high at a step of 15, which leaves a gap of one: with y = 29 they
        // start at 29, 44 and 59.
        platform::DialogUnits::standard().place(*button, x, y + 15 * i, 22, 14);
        // The click comes long after this call, when the caller's temporary array is gone, so the
        // lambda takes a copy of the pointer and not the handlers reference.
        const auto handler = handlers[i];
        connect(button, &QPushButton::clicked, this,
                [this, handler] { sheet().guarded([this, handler] { return (this->*handler)(), true; }); });
    }
}

// Copies the counts into the edits, so a count assigned to the members later does not show.
void CNewSpaceWizVerticesEdgesPage::OnInitDialog()
{
    m_randomVertices->setText(QString::number(m_nRandomVertices));
    m_randomEdges->setText(QString::number(m_nRandomEdges));
}

// Row number of the selection, or -1 for none. Single selection allows one row at most, so the
// front entry is the whole answer. The list must have its model, since the selection model comes
// with it.
int CNewSpaceWizVerticesEdgesPage::selectionMark(const QTableView& list)
{
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CNewSpaceWizVerticesEdgesPage::OnAddVertex() {}

// With no row selected, deleteVertex receives -1; OnDeleteEdge does the same with deleteEdge.
void CNewSpaceWizVerticesEdgesPage::OnDeleteVertex()
{
    m_tables.deleteVertex(selectionMark(*m_vertexList));
}

void CNewSpaceWizVerticesEdgesPage::OnVertexProperties() {}

void CNewSpaceWizVerticesEdgesPage::OnAddEdge() {}

void CNewSpaceWizVerticesEdgesPage::OnDeleteEdge()
{
    m_tables.deleteEdge(selectionMark(*m_edgeList));
}

void CNewSpaceWizVerticesEdgesPage::OnEdgeProperties() {}

// On an error the text is shown as a warning and member keeps its old value; the caller must stop
// on false.
bool CNewSpaceWizVerticesEdgesPage::readCount(const QLineEdit& edit, int& member)
{
    const VertexEdgeTables::Count count = VertexEdgeTables::readRandomCount(edit.text());
    if (!count.error.isEmpty()) {
        sheet().messageBox().show({this, QStringLiteral("BxEdit"), count.error, platform::MessageIcon::Warning});
        return false;
    }
    member = static_cast<int>(count.value);
    return true;
}

void CNewSpaceWizVerticesEdgesPage::OnGenerateRandomGraph()
{
    // The vertex count is stored before the edge count is checked. With "40" and a bad edge text,
    // m_nRandomVertices becomes 40 but no graph is generated and the rows stay.
    if (!readCount(*m_randomVertices, m_nRandomVertices) || !readCount(*m_randomEdges, m_nRandomEdges))
        return;
    m_tables.generateRandomGraph(m_nRandomVertices, m_nRandomEdges, bx::Random::shared());
}

bool CNewSpaceWizVerticesEdgesPage::OnKillActive()
{
    CNewSpaceWiz& owner = sheet();
    const VertexEdgeRows& rows = m_tables.rows();
    // The page can be left more than once, by Back and Next, so the old copy goes first; otherwise
    // three vertices would arrive as six on the second pass.
    owner.m_vertexRows.clear();
    owner.m_edgeRows.clear();
    owner.m_edgeEnds.clear();
    const auto put = [](CNewSpaceWiz::RowTexts& target, const ElementValueTexts& values) {
        target.space.push_back(values.space);
        target.graph.push_back(values.graph);
        target.view.push_back(values.view);
    };
    for (const ElementValueTexts& vertex : rows.vertices())
        put(owner.m_vertexRows, vertex);
    for (const EdgeRow& edge : rows.edges()) {
        // Ends and values are appended in the same pass, so m_edgeEnds[i] always belongs to entry
        // i of each level in m_edgeRows.
        owner.m_edgeEnds.emplace_back(edge.v1, edge.v2);
        put(owner.m_edgeRows, edge.values);
    }
    return true;
}
