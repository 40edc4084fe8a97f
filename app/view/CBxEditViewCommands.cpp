// The editing commands of the view window that need no dialog.
#include "app/document/CBxEditDoc.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/WaitCursor.h"
#include "app/view/CBxEditView.h"
#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/TreeLayout.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/Vertex.h"
#include "platform/framework/MessageBox.h"

#include <exception>

namespace {

// Half of pi, a quarter turn in radians: the right turn passes it as it is, the left turn negated.
constexpr float kQuarterTurn = 1.5707964f;

}  // namespace

// A missing graph view or graph counts as 0 vertices, so the two update rules below answer false
// without null tests of their own.
std::size_t CBxEditView::VertexCount() const
{
    return GraphView() && m_document.m_pGraph ? m_document.m_pGraph->vertexCount() : 0;
}

bool CBxEditView::OnUpdateRotateFlip() const
{
    // A single vertex has nothing to turn or flip against: a count of 1 gives false, 2 gives true.
    return VertexCount() > 1;
}

bool CBxEditView::OnUpdateSelectAllAndLayouts() const
{
    return VertexCount() > 0;
}

// Takes the result of a view operation that tells whether it did anything. On false the document
// stays unmarked and nothing is measured or drawn again.
void CBxEditView::Changed(bool changed)
{
    if (!changed)
        return;
    m_document.setModifiedFlag();
    UpdateScrollSizes();
    OnUpdate();
}

void CBxEditView::OnGraphNewVertex()
{
    bx::MfcView* view = GraphView();
    if (!view || !m_document.m_pGraph)
        return;
    bx::Vertex* vertex = m_document.m_pSpace->vertexFactory.createVertex();
    m_document.m_pGraph->addVertex(vertex);
    m_document.setModifiedFlag();
    // The view learns of the new vertex here, so this must come before getVertexProperties asks
    // the view for that vertex's values.
    view->syncWithGraph();
    OnUpdate();
    // The new vertex becomes the context vertex, so a following vertex command works on it until
    // another one is chosen.
    m_pContextVertex = vertex;
    m_pContextVertexViewValues = view->getVertexProperties(vertex);
    view->setX(vertex, m_pContextVertexViewValues, view->contextPoint.x);
    view->setY(vertex, m_pContextVertexViewValues, view->contextPoint.y);
    // Measured last, because the position just written can extend the graph's bounds.
    UpdateScrollSizes();
}

bool CBxEditView::AskYesNo(const QString& caption, const QString& text, platform::MessageAnswer defaultButton)
{
    // Any answer other than Yes gives false, so a delete command goes on only after an explicit
    // Yes.
    return m_app.messageBox().show({this, caption, text, platform::MessageIcon::None, platform::MessageButtons::YesNo,
                                    defaultButton}) == platform::MessageAnswer::Yes;
}

void CBxEditView::OnVertexDelete()
{
    bx::MfcView* view = GraphView();
    if (!view || !m_pContextVertex || !m_document.m_pGraph)
        return;
    const QString text = QStringLiteral("Do you want to remove vertex %1 from the graph?").arg(m_pContextVertex->id());
    if (!AskYesNo(QStringLiteral("Delete Vertex"), text))
        return;
    m_document.m_pGraph->removeVertex(m_pContextVertex);
    // The vertex has left the graph. With null context pointers, later vertex commands stop at
    // their own test instead of using it.
    m_pContextVertex = nullptr;
    m_pContextVertexViewValues = nullptr;
    view->syncWithGraph();
    Changed(true);
}

void CBxEditView::OnEdgeDelete()
{
    bx::MfcView* view = GraphView();
    if (!view || !m_pContextEdge || !m_document.m_pGraph)
        return;
    const QString text = QStringLiteral("Do you want to remove edge %1 from the graph?").arg(m_pContextEdge->id());
    if (!AskYesNo(QStringLiteral("Delete Edge"), text))
        return;
    m_document.m_pGraph->removeEdge(m_pContextEdge);
    // Cleared for the same reason as after a vertex removal: the edge commands test this pointer
    // before they use it.
    m_pContextEdge = nullptr;
    m_pContextEdgeViewValues = nullptr;
    view->syncWithGraph();
    Changed(true);
}

// Shared end of the layout commands. The caller sets up the layout completely first, since arrange
// runs at once and has finished when this returns.
void CBxEditView::RunLayout(bx::Layout& layout)
{
    try {
        // Lives only inside the try block, so it is destroyed before the handler opens the error
        // box.
        WaitCursor wait;
        layout.arrange();
    } catch (const std::exception& error) {
        m_app.messageBox().showError(this, QString::fromUtf8(error.what()));
        // Positions already written are shown, and hit tests find them where they are drawn.
        UpdateScrollSizes();
        OnUpdate();
        return;
    }
    m_document.setModifiedFlag();
    UpdateScrollSizes();
    OnUpdate();
}

void CBxEditView::OnGraphHierarchicalTreeLayout()
{
    if (!GraphView())
        return;
    bx::TreeLayout layout(GraphView(), m_app.m_nLayerSeparation, m_app.m_nSiblingSeparation,
                          m_app.m_nSubtreeSeparation);
    RunLayout(layout);
}

void CBxEditView::OnGraphRadialLayout()
{
    if (!GraphView() || !m_document.m_pGraph)
        return;
    bx::RadialLayout layout(GraphView(), m_app.m_nRadialSeparation, m_app.m_dRadialDamping);
    std::vector<bx::Vertex*> roots;
    m_document.m_pGraph->findRoots(roots);
    // When no root is found, the layout keeps the centers it was constructed with rather than
    // getting an empty list.
    if (!roots.empty())
        layout.centers = roots;
    RunLayout(layout);
}

void CBxEditView::OnVertexCenterOfRadialLayout()
{
    if (!GraphView() || !m_pContextVertex)
        return;
    bx::RadialLayout layout(GraphView(), m_app.m_nRadialSeparation, m_app.m_dRadialDamping);
    // The context vertex is the only center here; the graph's roots are not looked up.
    layout.centers = {m_pContextVertex};
    RunLayout(layout);
}

void CBxEditView::OnGraphForceDirectedLayout()
{
    if (!GraphView())
        return;
    // The margins are fixed, while separation and the iteration limit come from the application's
    // settings.
    bx::ForceDirectedLayout layout(GraphView());
    layout.leftMargin = 50;
    layout.topMargin = 50;
    layout.separation = m_app.m_nForceDirectedSeparation;
    layout.maxIterations = m_app.m_nForceDirectedMaxIter;
    RunLayout(layout);
}

void CBxEditView::OnGraphRotateRight()
{
    if (!GraphView())
        return;
    // rotate gives no result to test, so unlike a flip a rotation marks the document each time.
    GraphView()->rotate(kQuarterTurn);
    m_document.setModifiedFlag();
    UpdateScrollSizes();
    OnUpdate();
}

void CBxEditView::OnGraphRotateLeft()
{
    if (!GraphView())
        return;
    GraphView()->rotate(-kQuarterTurn);
    m_document.setModifiedFlag();
    UpdateScrollSizes();
    OnUpdate();
}

void CBxEditView::OnGraphFlipVertical()
{
    if (GraphView())
        Changed(GraphView()->flipVertical());
}

void CBxEditView::OnGraphFlipHorizontal()
{
    if (GraphView())
        Changed(GraphView()->flipHorizontal());
}

void CBxEditView::OnGraphSelectAllVertices()
{
    // A changed selection counts as a change of the document and marks it modified, as a flip
    // does.
    if (GraphView())
        Changed(GraphView()->selectAllVertices());
}

void CBxEditView::OnFileImport(const std::function<bool()>& saveModified)
{
    // Without a graph view the question about saving is not even asked; a false answer from
    // saveModified ends the command before anything is read.
    if (!GraphView() || !saveModified())
        return;
    try {
        m_document.ImportFile();
    } catch (const std::exception& error) {
        m_app.messageBox().showError(this, QString::fromUtf8(error.what()));
    }
    // Runs after a failed import too, since the document may have changed before the exception was
    // thrown.
    UpdateScrollSizes();
    OnUpdate();
}
