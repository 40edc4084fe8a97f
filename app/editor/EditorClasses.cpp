/*
 * UseEditorClasses gives the application three callables: one makes the document, one makes the
 * view for it, and one binds the commands of a host that holds both. BindCommands then fills two
 * tables, the host's command handlers and the view's context commands, with small lambdas that
 * forward to the document or the view. The lambdas hold references, so the document, view, host
 * and application must live as long as the handlers can be called.
 */
#include "app/editor/EditorClasses.h"

#include "app/document/CBxEditDoc.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/Resource.h"
#include "app/view/CBxEditView.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/StandardCommands.h"

#include <utility>

namespace {

void BindCommands(CBxEditApp& app, platform::DocumentHost& host)
{
    // The casts are unchecked and rely on the factories in UseEditorClasses, which make exactly
    // these two classes.
    auto& document = static_cast<CBxEditDoc&>(host.document());
    auto& view = static_cast<CBxEditView&>(host.view());
    document.SetOwnerWindow(&host.frame());
    host.setCommandHandler(platform::ID_FILE_PRINT, [&view] { view.OnFilePrint(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_PREVIEW, [&view] { view.OnFilePrintPreview(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_SETUP, [&view] { view.OnFilePrintSetup(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_DIRECT, [&app, &view] {
        const platform::CommandLineInfo& line = app.commandLine();
        // Only the print-to action names a printer; otherwise the name passed on is empty.
        const QString printer =
            line.action == platform::CommandLineInfo::Action::FilePrintTo ? line.printerName : QString();
        QString reason;
        // When printing fails, the reason filled in by the view is reported together with the file
        // name from the command line.
        if (!view.OnFilePrintDirect(printer, reason))
            app.ReportShellPrintFailure(QStringLiteral("cannot print %1: %2").arg(line.fileName, reason));
    });
    view.SetContextCommand(ID_VERTEX_NEW_OUTCOMING_EDGE, [&view] { view.OnVertexNewOutcomingEdge(); });
    view.SetContextCommand(ID_VERTEX_NEW_INCOMING_EDGE, [&view] { view.OnVertexNewIncomingEdge(); });
    host.setCommandHandler(ID_FILE_EXPORT, [&document] { document.OnFileExport(); });
    host.setCommandHandler(ID_FILE_IMPORT, [&host, &document, &view] {
        // The path is noted before the import, because the test below needs to know whether it was
        // lost on the way. A document that had no path to begin with keeps its title.
        const bool hadPath = !document.pathName().isEmpty();
        // The view gets the host's save prompt as a callback and so needs no knowledge of the
        // host.
        view.OnFileImport([&host] { return host.saveModified(); });
        // A file that could not be read left a new document.
        if (hadPath && document.pathName().isEmpty())
            document.setTitle(host.strings().docName);
    });

    // The editing commands: the context menus call them directly, the Graph menu through the host.
    const std::pair<int, void (CBxEditView::*)()> contextOnly[] = {
        {ID_GRAPH_NEW_VERTEX, &CBxEditView::OnGraphNewVertex},
        {ID_VERTEX_DELETE, &CBxEditView::OnVertexDelete},
        {ID_EDGE_DELETE, &CBxEditView::OnEdgeDelete},
        {ID_VERTEX_CENTER_OF_RADIAL_LAYOUT, &CBxEditView::OnVertexCenterOfRadialLayout},
        {ID_VERTEX_PROPERTIES, &CBxEditView::OnVertexProperties},
        {ID_EDGE_PROPERTIES, &CBxEditView::OnEdgeProperties},
        {ID_GRAPH_PROPERTIES, &CBxEditView::OnGraphProperties},
        {ID_VERTEX_APPEARANCE, &CBxEditView::OnVertexAppearance},
        {ID_EDGE_APPEARANCE, &CBxEditView::OnEdgeAppearance},
    };
    // The handler is captured by value because the table is local and gone once this function
    // returns.
    for (const auto& [id, handler] : contextOnly)
        view.SetContextCommand(id, [&view, handler] { (view.*handler)(); });
    // Each row joins a command with its action and the test that tells whether it is enabled.
    const struct {
        int id;
        void (CBxEditView::*handler)();
        bool (CBxEditView::*enabled)() const;
    } graphMenu[] = {
        {ID_GRAPH_ROTATE_RIGHT, &CBxEditView::OnGraphRotateRight, &CBxEditView::OnUpdateRotateFlip},
        {ID_GRAPH_ROTATE_LEFT, &CBxEditView::OnGraphRotateLeft, &CBxEditView::OnUpdateRotateFlip},
        {ID_GRAPH_FLIP_VERTICAL, &CBxEditView::OnGraphFlipVertical, &CBxEditView::OnUpdateRotateFlip},
        {ID_GRAPH_FLIP_HORIZONTAL, &CBxEditView::OnGraphFlipHorizontal, &CBxEditView::OnUpdateRotateFlip},
        {ID_GRAPH_SELECT_ALL_VERTICES, &CBxEditView::OnGraphSelectAllVertices,
         &CBxEditView::OnUpdateSelectAllAndLayouts},
        {ID_GRAPH_HIERARCHICAL_TREE_LAYOUT, &CBxEditView::OnGraphHierarchicalTreeLayout,
         &CBxEditView::OnUpdateSelectAllAndLayouts},
        {ID_GRAPH_RADIAL_LAYOUT, &CBxEditView::OnGraphRadialLayout, &CBxEditView::OnUpdateSelectAllAndLayouts},
        {ID_GRAPH_FORCE_DIRECTED_LAYOUT, &CBxEditView::OnGraphForceDirectedLayout,
         &CBxEditView::OnUpdateSelectAllAndLayouts},
    };
    // The options command is bound apart from the table, as it has no enabling test and no context
    // command.
    host.setCommandHandler(ID_GRAPH_OPTIONS, [&view] { view.OnGraphOptions(); });
    for (const auto& command : graphMenu) {
        // The members are copied into locals, so the lambdas own the pointers and do not refer to
        // the local table.
        const auto handler = command.handler;
        const auto enabled = command.enabled;
        host.setCommandHandler(command.id, [&view, handler] { (view.*handler)(); });
        // The enabling test is registered with the host only; the context command below is bound
        // without one.
        host.setUpdateHandler(command.id, [&view, enabled] { return (view.*enabled)(); });
        view.SetContextCommand(command.id, [&view, handler] { (view.*handler)(); });
    }
}

}  // namespace

void UseEditorClasses(CBxEditApp& app)
{
    app.SetDocumentClasses([&app] { return std::make_unique<CBxEditDoc>(app); },
                           [&app](platform::Document& document, platform::MainFrame&) {
                               // The document passed in comes from the factory above, which is
                               // what makes this cast valid.
                               return std::make_unique<CBxEditView>(static_cast<CBxEditDoc&>(document), app);
                           },
                           [&app](platform::DocumentHost& host) { BindCommands(app, host); });
}
