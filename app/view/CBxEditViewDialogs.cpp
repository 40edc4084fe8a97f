// The commands of the view window that run a dialog: properties, appearance and options.
#include "app/dialogs/CEdgeAppearanceDlg.h"
#include "app/dialogs/CEdgePropertiesDlg.h"
#include "app/dialogs/COptionsDlg.h"
#include "app/dialogs/CVertexAppearanceDlg.h"
#include "app/dialogs/CVertexPropertiesDlg.h"
#include "app/document/CBxEditDoc.h"
#include "app/properties/PropertyWriteBack.h"
#include "app/shell/CBxEditApp.h"
#include "app/view/CBxEditView.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/views/EdgeView.h"
#include "bx/views/VertexView.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/MessageBox.h"

#include <QDialog>

#include <exception>
#include <sstream>
#include <string>

namespace {

// The text form of a value set, to tell whether a write-back changed it.
std::string Snapshot(const bx::ActualProperties* values)
{
    // A null set gives an empty text, so a level that is absent compares equal before and after
    // and does not count as a change.
    std::ostringstream text;
    if (values)
        values->writeText(text);
    return text.str();
}

// Holds copies of the texts, not pointers to the sets, so it keeps the old state while the sets
// themselves are written to.
struct Snapshots {
    std::string space, graph, view;

    Snapshots(const bx::ActualProperties* s, const bx::ActualProperties* g, const bx::ActualProperties* v)
        : space(Snapshot(s)),
          graph(Snapshot(g)),
          view(Snapshot(v))
    {
    }
    // Compares all three texts; a difference in one level is enough to make the snapshots unequal.
    bool operator==(const Snapshots&) const = default;
};

// Gives back a reference that is not kept.
void ReleaseView(bx::View* view)
{
    // Null is normal here: a dialog that made no new view has no reference to give back.
    if (view)
        view->release();
}

}  // namespace

// Callers open the dialog only on true, so a dialog whose values could not be read completely is
// not shown.
bool CBxEditView::FillDialog(const std::function<void()>& fill)
{
    try {
        fill();
        return true;
    } catch (const std::exception& error) {
        m_app.messageBox().showError(this, QString::fromUtf8(error.what()));
        return false;
    }
}

void CBxEditView::RunPropertiesDialog(CPropertiesDlgBase& dialog, bx::ActualProperties* space,
                                      bx::ActualProperties* graph, bx::ActualProperties* view)
{
    // Must be taken before the dialog runs, because the write-back changes these same sets in
    // place while the dialog is still open.
    const Snapshots before(space, graph, view);
    // The three pointers are captured as they are, so the sets must outlive the run. The result
    // goes back to the dialog, which called the hook.
    dialog.m_writeBack = [space, graph, view](const PropertyDialogValues& values) {
        return WriteDialogValues(values, space, graph, view);
    };
    if (m_app.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    // OK without an edit leaves the texts equal and the document unmarked, though the view is
    // still repainted. Changing one value from 5 to 7 makes one text differ and marks it.
    if (!(Snapshots(space, graph, view) == before))
        m_document.setModifiedFlag();
    // Selected may have changed: the selection that clicks clear and repaint follows the values.
    GraphView()->rebuildVertexSelection();
    GraphView()->rebuildEdgeSelection();
    OnUpdate();
    // X and Y may have moved the element.
    UpdateScrollSizes();
}

void CBxEditView::OnVertexProperties()
{
    EditVertexProperties();
}

void CBxEditView::EditVertexProperties()
{
    if (!GraphView() || !m_pContextVertex || !m_document.m_pGraph)
        return;
    // Held locally so that filling, dialog and write-back all work on one vertex, whatever happens
    // to the context member meanwhile.
    bx::Vertex* vertex = m_pContextVertex;
    // The three levels are the vertex's own values, those the graph keeps for it and those the
    // view keeps for it.
    bx::ActualProperties* graph = &m_document.m_pGraph->getVertexProperties(vertex);
    bx::ActualProperties* view = m_pContextVertexViewValues;
    CVertexPropertiesDlg dialog(&m_app.messageBox(), this);
    dialog.m_bCreating = false;
    dialog.m_nId = static_cast<int>(vertex->id());
    if (FillDialog([&] { dialog.SetVertexProperties(*vertex, graph, view); }))
        RunPropertiesDialog(dialog, vertex->properties(), graph, view);
}

void CBxEditView::OnEdgeProperties()
{
    if (!GraphView() || !m_pContextEdge || !m_document.m_pGraph)
        return;
    bx::Edge* edge = m_pContextEdge;
    bx::ActualProperties* graph = &m_document.m_pGraph->getEdgeProperties(edge);
    bx::ActualProperties* view = m_pContextEdgeViewValues;
    CEdgePropertiesDlg dialog(&m_app.messageBox(), this);
    dialog.m_bCreating = false;
    dialog.m_bCreateMultiple = false;
    dialog.m_nId = static_cast<int>(edge->id());
    dialog.m_bUseExistingVertices = true;
    // The write-back receives just the three value sets and not the edge, so it has no way to
    // store other end vertices. The dialog is therefore given the ids of the present ends.
    dialog.m_bLockEnds = true;
    dialog.m_nFirstVertexId = static_cast<int>(edge->first()->id());
    dialog.m_nSecondVertexId = static_cast<int>(edge->second()->id());
    if (FillDialog([&] { dialog.SetEdgeProperties(*edge, graph, view); }))
        RunPropertiesDialog(dialog, edge->properties(), graph, view);
}

// Borrows the vertex dialog for the graph itself, with two levels and no view level. No write-back
// hook is set: the values are written here, after the dialog has closed.
void CBxEditView::OnGraphProperties()
{
    bx::Graph* graph = m_document.m_pGraph;
    if (!GraphView() || !graph)
        return;
    CVertexPropertiesDlg dialog(&m_app.messageBox(), this);
    dialog.m_bCreating = false;
    dialog.m_nId = static_cast<int>(graph->id());
    if (!FillDialog([&] { dialog.SetSpaceLevelProperties(*graph, graph->graphProperties()); }))
        return;
    if (m_app.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    // Taking the snapshot after OK is early enough, because the first write to the sets happens in
    // the loop below.
    const Snapshots before(graph->properties(), graph->graphProperties(), nullptr);
    // The entries refer to the dialog's own lists, so the dialog must stay alive until the loop is
    // done.
    const struct {
        const PropertyDialogValues::ValueList& values;
        bx::ActualProperties* target;
        const char* caption;
    } levels[] = {
        {dialog.m_spaceValues, graph->properties(), "Error Setting Vertex Properties"},
        {dialog.m_graphValues, graph->graphProperties(), "Error Setting Graph Properties"},
    };
    // Each level is tried even when the one before it failed, and each failure gets its own box.
    // An empty error text means success.
    for (const auto& level : levels) {
        const std::string error = WritePropertyValues(level.values, level.target);
        if (!error.empty())
            m_app.messageBox().show({this, QString::fromUtf8(level.caption), QString::fromStdString(error),
                                     platform::MessageIcon::Warning, platform::MessageButtons::Ok});
    }
    // Compares the sets rather than the error texts, so values written before a failure still mark
    // the document.
    if (!(Snapshots(graph->properties(), graph->graphProperties(), nullptr) == before))
        m_document.setModifiedFlag();
    OnUpdate();
}

namespace {

// Runs an appearance dialog on the element's view. The dialog's new view carries one reference for
// the caller: the element takes it when the view is new, else it is given back.
template <class Dialog, class Element, class Get, class Set>
bool RunAppearanceDialog(platform::DialogRunner& runner, Dialog& dialog, Element* element, Get getView, Set setView)
{
    dialog.m_pView = getView(element);
    // Starts as null so that a dialog closed without making a view leaves nothing to release.
    dialog.m_pNewView = nullptr;
    const bool accepted = runner.run(dialog) == QDialog::Accepted;
    // Three cases: after Cancel a new view is released; after OK with the view the element already
    // has, only the extra reference is released; after OK with a different view, setView takes the
    // reference over and nothing is released.
    const bool changed = accepted && dialog.m_pNewView && dialog.m_pNewView != dialog.m_pView;
    if (changed)
        setView(element, dialog.m_pNewView);
    else
        ReleaseView(dialog.m_pNewView);
    return accepted;
}

}  // namespace

// Cancel does nothing. OK with an unchanged view only repaints, without marking the document or
// measuring it again.
void CBxEditView::AppearanceClosed(bool accepted, bool changed)
{
    if (!accepted)
        return;
    if (changed) {
        m_document.setModifiedFlag();
        UpdateScrollSizes();  // a new view may be larger or smaller
    }
    OnUpdate();
}

void CBxEditView::OnVertexAppearance()
{
    bx::MfcView* view = GraphView();
    if (!view || !m_pContextVertex)
        return;
    CVertexAppearanceDlg dialog(&m_app.messageBox(), this);
    bool changed = false;
    // The return value tells only that OK was chosen. The setter lambda runs just when a different
    // view is taken over, so it is the place where changed becomes true.
    const bool accepted = RunAppearanceDialog(
        m_app.dialogRunner(), dialog, m_pContextVertex, [view](bx::Vertex* v) { return view->getVertexView(v); },
        [view, &changed](bx::Vertex* v, bx::VertexView* newView) { view->setVertexView(v, newView), changed = true; });
    AppearanceClosed(accepted, changed);
}

void CBxEditView::OnEdgeAppearance()
{
    bx::MfcView* view = GraphView();
    if (!view || !m_pContextEdge)
        return;
    CEdgeAppearanceDlg dialog(&m_app.messageBox(), this);
    bool changed = false;
    // Same split as for a vertex: accepted comes from the dialog, changed from the setter lambda.
    const bool accepted = RunAppearanceDialog(
        m_app.dialogRunner(), dialog, m_pContextEdge, [view](bx::Edge* e) { return view->getEdgeView(e); },
        [view, &changed](bx::Edge* e, bx::EdgeView* newView) { view->setEdgeView(e, newView), changed = true; });
    AppearanceClosed(accepted, changed);
}

void CBxEditView::OnGraphOptions()
{
    COptionsDlg dialog(&m_app, &m_app.messageBox(), this);
    if (m_app.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    // The settings are read back from the application after OK. Without a graph view there is
    // nothing to pass them on to.
    if (bx::MfcView* view = GraphView()) {
        // Going through 32 unsigned bits first prevents sign extension: -1 becomes 4294967295, not
        // the largest 64-bit value.
        const std::uint64_t depth = std::uint64_t(static_cast<std::uint32_t>(m_app.m_nDepthOfField));
        const bool changed = depth != view->getFadingDepth() || m_app.m_nFadingMaximum != view->fadingMaximum;
        if (changed) {
            view->setFadingDepth(depth);
            view->fadingMaximum = m_app.m_nFadingMaximum;
            // With fading off, the new depth and maximum are stored in the view but the sync is
            // skipped.
            if (m_app.m_bFadingEnabled)
                view->syncWithGraph();
        }
    }
    OnUpdate();
}
