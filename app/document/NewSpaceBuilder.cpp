/*
 * Build turns the wizard's answers into a graph, with the row index as the link between the
 * answers and the objects: row i of the space texts makes vertices[i], and pair i of the edge ends
 * makes edges[i]. The vertices get their space values first, then the graph is created and given
 * to the view, and vertices and edges are added to it. Values at graph level are read once their
 * owner is in the graph, and values at view level after the second sync. The initial layout comes
 * last, when the values are in place.
 */
#include "app/document/NewSpaceBuilder.h"

#include "app/properties/OleVariantConversions.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/WaitCursor.h"
#include "app/wizard/NewSpaceAnswers.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/SquareGridLayoutVisitor.h"
#include "bx/layouts/TreeLayout.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/Property.h"
#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"

#include <exception>
#include <memory>
#include <sstream>
#include <utility>

namespace {

// Reads one row's texts into the values, entry i from text i, for the entries of the sheet's list;
// an entry that cannot be read ends the row with the values read so far.
void ReadRow(const ValueTexts& texts, bx::ActualProperties* values, std::size_t listSize, bool skipSystem)
{
    // Without a set of values there is nothing to read into, and the row is dropped.
    if (!values)
        return;
    // The shortest of the three bounds the loop: 5 texts, a list of 3 and 4 values read 3 entries,
    // and the rest keep what they had.
    const std::size_t count = std::min<std::size_t>({texts.size(), listSize, std::size_t(values->count())});
    try {
        for (std::size_t i = 0; i < count; ++i) {
            bx::Property* value = values->getProperty(i);
            // A skipped system value still uses up its text, so the later texts stay matched to
            // their own entries.
            if (!(skipSystem && value->isSystem()))
                value->parseToken(texts[i]);
        }
    } catch (const std::exception&) {
    }
}

// Null stands for both a missing and an empty row, so a list of rows may be shorter than the list
// of vertices or edges. The pointer leads into the caller's vector and holds only while that stays
// unchanged.
const ValueTexts* RowAt(const std::vector<ValueTexts>& rows, std::size_t i)
{
    return i < rows.size() && !rows[i].empty() ? &rows[i] : nullptr;
}

// A default view text: the class code (none for an empty code), the values, the list separator and "#".
std::string ViewText(const char* code, const std::vector<platform::oleaut::Variant>& values)
{
    // Code 1 with values a and b and the separator ';' gives "1;a;b;#"; without values it gives
    // "1;#", and an empty code leaves the text starting with the separator.
    const char separator = bx::listSeparator();
    std::ostringstream text;
    text << code;
    for (const platform::oleaut::Variant& value : values) {
        text << separator;
        WriteOleVariant(text, value, false);
    }
    text << separator << '#';
    return text.str();
}

// The sheet's values assigned to the values of the same class, by the list's prototypes.
void AssignSheetValues(const std::vector<platform::oleaut::Variant>& sheetValues,
                       const std::vector<bx::Property*>& list, bx::ActualProperties* target)
{
    // With no prototypes or no target there is nothing to assign.
    if (list.empty() || !target)
        return;
    // Values and prototypes are paired by position up to the end of the shorter list.
    for (std::size_t i = 0; i < sheetValues.size() && i < list.size(); ++i) {
        // The text is read into a clone, so the listed prototype keeps its own value.
        std::unique_ptr<bx::Property> value = list[i]->clone();
        std::ostringstream text;
        WriteOleVariant(text, sheetValues[i], false);
        std::istringstream in(text.str());
        value->read(in, '\n');
        // The target is searched for the clone's counterpart; a value that has none there is
        // dropped.
        if (bx::Property* same = target->get(*value))
            same->assign(*value);
    }
}

}  // namespace

// The builder keeps references only, so the space, view, settings and graph pointer must outlive
// it. Because m_graph refers to the caller's pointer, assigning it in Build changes that pointer
// as well.
NewSpaceBuilder::NewSpaceBuilder(bx::Space& space, bx::MfcView& graphView, bx::Graph*& mainGraph,
                                 const CBxEditApp& settings, std::function<void(const QString&)> showError)
    : m_space(space),
      m_graphView(graphView),
      m_graph(mainGraph),
      m_settings(settings),
      m_showError(std::move(showError))
{
}

void NewSpaceBuilder::SetDefaultViews(const NewSpaceAnswers& sheet)
{
    static const char* const vertexCodes[] = {"1", "3", "5"};
    const int vertexClass = sheet.m_nVertexViewClass;
    // Index 2 gives code "5"; an index outside 0 to 2, such as -1 or 3, gives an empty code.
    const char* vertexCode = vertexClass >= 0 && vertexClass < 3 ? vertexCodes[vertexClass] : "";
    // The graph view keeps its own default view for a text that cannot be read.
    try {
        std::istringstream text(ViewText(vertexCode, sheet.m_vertexViewValues));
        // A null result leaves the view's current default as it is.
        if (bx::VertexView* view = bx::VertexViewFactory::instance()->readNamedViewText(text))
            m_graphView.setDefaultVertexView(view);
    } catch (const std::exception& error) {
        m_showError(QString::fromUtf8(error.what()));
    }
    // The edge view has its own try block, so an error in the vertex view does not keep it from
    // being set.
    try {
        std::istringstream text(ViewText(sheet.m_nEdgeViewClass == 0 ? "1" : "", sheet.m_edgeViewValues));
        if (bx::EdgeView* view = bx::EdgeViewFactory::instance()->readNamedViewText(text))
            m_graphView.setDefaultEdgeView(view);
    } catch (const std::exception& error) {
        m_showError(QString::fromUtf8(error.what()));
    }
}

void NewSpaceBuilder::Build(const NewSpaceAnswers& sheet)
{
    // The object lives until Build returns, so it spans the layout as well.
    WaitCursor wait;
    const std::vector<ValueTexts>& vertexTexts = sheet.m_vertexRows.space;
    const std::size_t vertexRows = vertexTexts.size();
    std::vector<bx::Vertex*> vertices;
    vertices.reserve(vertexRows);
    // Each row makes a vertex, even a row without texts, which keeps vertices[i] matched to row i
    // in the loops below.
    for (std::size_t i = 0; i < vertexRows; ++i) {
        vertices.push_back(m_space.vertexFactory.createVertex());
        ReadRow(vertexTexts[i], vertices.back()->properties(), sheet.m_vertexProperties.size(), true);
    }
    m_graph = m_space.graphFactory.createGraph();
    m_graphView.setGraph(m_graph);
    m_graphView.syncWithGraph();
    // The defaults are set while the graph is still empty, so no vertex or edge is added before
    // them.
    SetDefaultViews(sheet);
    for (bx::Vertex* vertex : vertices)
        m_graph->addVertex(vertex);
    // The graph keeps values of its own for a vertex, so they are asked for only after that vertex
    // was added.
    for (std::size_t i = 0; i < vertexRows; ++i)
        if (const ValueTexts* texts = RowAt(sheet.m_vertexRows.graph, i))
            ReadRow(*texts, &m_graph->getVertexProperties(vertices[i]), sheet.m_graphVertexProperties.size(), true);

    // Edge row i keeps its texts also when an earlier pair named no vertex row and was skipped.
    std::vector<bx::Edge*> edges(sheet.m_edgeEnds.size(), nullptr);
    // With 4 vertex rows the numbers 0 to 3 pass, while -1 and 4 fail. The sign is tested before
    // the cast to unsigned.
    const auto isRow = [vertexRows](std::int64_t row) { return row >= 0 && std::uint64_t(row) < vertexRows; };
    for (std::size_t i = 0; i < sheet.m_edgeEnds.size(); ++i) {
        const auto [v1, v2] = sheet.m_edgeEnds[i];
        // A skipped pair leaves edges[i] null, which the later edge loops test for.
        if (!isRow(v1) || !isRow(v2))
            continue;
        edges[i] = m_space.edgeFactory.createEdge(vertices[std::size_t(v1)], vertices[std::size_t(v2)]);
        m_graph->addEdge(edges[i]);
        // Edge rows are read with skipSystem false, so a text for a system value is parsed here,
        // unlike in the vertex rows.
        if (const ValueTexts* texts = RowAt(sheet.m_edgeRows.space, i))
            ReadRow(*texts, edges[i]->properties(), sheet.m_edgeProperties.size(), false);
    }
    // The row's texts are used only when the pair at the same index made an edge.
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (const ValueTexts* texts = RowAt(sheet.m_edgeRows.graph, i); texts && edges[i])
            ReadRow(*texts, &m_graph->getEdgeProperties(edges[i]), sheet.m_graphEdgeProperties.size(), false);

    AssignSheetValues(sheet.m_graphVertexValues, sheet.m_vertexProperties, m_graph->properties());
    AssignSheetValues(sheet.m_graphValues, sheet.m_graphProperties, m_graph->graphProperties());
    // The view was last synced with an empty graph. It has to catch up with the added vertices and
    // edges before their view-level values are asked for below.
    m_graphView.syncWithGraph();

    for (std::size_t i = 0; i < vertexRows; ++i)
        if (const ValueTexts* texts = RowAt(sheet.m_vertexRows.view, i))
            ReadRow(*texts, m_graphView.getVertexProperties(vertices[i]), sheet.m_vertexViewProperties.size(), false);
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (const ValueTexts* texts = RowAt(sheet.m_edgeRows.view, i); texts && edges[i])
            ReadRow(*texts, m_graphView.getEdgeProperties(edges[i]), sheet.m_edgeViewProperties.size(), false);

    // A negative number means no layout, and an empty graph is not arranged. Number 0 passes this
    // test but matches no case in RunInitialLayout, so it changes nothing either.
    if (sheet.m_nLayout >= 0 && m_graph->vertexCount() > 0)
        RunInitialLayout(sheet.m_nLayout);
}

void NewSpaceBuilder::RunInitialLayout(int layout)
{
    bx::MfcView* view = &m_graphView;
    try {
        // This stays null for the grid and for an unknown number, and both return before arrange
        // is called on it.
        std::unique_ptr<bx::Layout> arranged;
        switch (layout) {
        case 1: {
            bx::SquareGridLayoutVisitor grid(m_graph, view, 200, 200);  // places the vertices
            return;
        }
        case 2:
            arranged = std::make_unique<bx::TreeLayout>(
                view, m_settings.m_nLayerSeparation, m_settings.m_nSiblingSeparation, m_settings.m_nSubtreeSeparation);
            break;
        case 3:
            arranged =
                std::make_unique<bx::RadialLayout>(view, m_settings.m_nRadialSeparation, m_settings.m_dRadialDamping);
            break;
        case 4: {
            // The pointer keeps the derived type until the margins and limits are set, then
            // ownership moves to the base pointer.
            auto force = std::make_unique<bx::ForceDirectedLayout>(view);
            force->leftMargin = 50;
            force->topMargin = 50;
            force->separation = m_settings.m_nForceDirectedSeparation;
            force->maxIterations = m_settings.m_nForceDirectedMaxIter;
            arranged = std::move(force);
            break;
        }
        default: return;
        }
        // The tree, radial and force-directed layouts share this step; the incidence data is
        // brought up to date before they arrange.
        m_graph->updateIncidence();
        arranged->arrange();
    } catch (const std::exception& error) {
        // A failed layout is only reported; the graph built so far stays.
        m_showError(QString::fromUtf8(error.what()));
    }
}
