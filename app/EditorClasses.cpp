/*
 * Tells the application which document and view classes to create and connects the menu commands
 * to them. UseEditorClasses registers three callbacks; the last one runs BindCommands on a host
 * that already has its document and view. The handlers hold references to these objects and to the
 * application, so all of them must outlive the host's use of the commands.
 */
#include "app/EditorClasses.h"

#include "app/CBxEditApp.h"
#include "app/CBxEditDoc.h"
#include "app/CBxEditView.h"
#include "app/Resource.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/StandardCommands.h"

namespace {

void BindCommands(CBxEditApp& app, platform::DocumentHost& host)
{
    // These unchecked casts hold because the factories in UseEditorClasses create exactly these
    // two classes; changing a factory means changing the casts.
    auto& document = static_cast<CBxEditDoc&>(host.document());
    auto& view = static_cast<CBxEditView&>(host.view());
    document.SetOwnerWindow(&host.frame());
    host.setCommandHandler(platform::ID_FILE_PRINT, [&view] { view.OnFilePrint(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_PREVIEW, [&view] { view.OnFilePrintPreview(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_SETUP, [&view] { view.OnFilePrintSetup(); });
    host.setCommandHandler(platform::ID_FILE_PRINT_DIRECT, [&app, &view] {
        const platform::CommandLineInfo& line = app.commandLine();
        // Only the print-to action names a printer; otherwise the view gets an empty name.
        const QString printer =
            line.action == platform::CommandLineInfo::Action::FilePrintTo ? line.printerName : QString();
        QString reason;
        if (!view.OnFilePrintDirect(printer, reason))
            app.ReportShellPrintFailure(QStringLiteral("cannot print %1: %2").arg(line.fileName, reason));
    });
    view.SetContextCommand(ID_VERTEX_NEW_OUTCOMING_EDGE, [&view] { view.OnVertexNewOutcomingEdge(); });
    view.SetContextCommand(ID_VERTEX_NEW_INCOMING_EDGE, [&view] { view.OnVertexNewIncomingEdge(); });
    host.setCommandHandler(ID_FILE_EXPORT, [&document] { document.OnFileExport(); });
    host.setCommandHandler(ID_FILE_IMPORT, [&host, &document, &view] {
        if (!host.saveModified())
            return;
        // ImportFile returns no result here, so a path that was there before and is gone
        // afterwards is the sign that the title must fall back to the default name. A document
        // that had no path keeps its title.
        const bool hadPath = !document.pathName().isEmpty();
        document.ImportFile();
        if (hadPath && document.pathName().isEmpty())
            document.setTitle(host.strings().docName);
        view.UpdateScrollSizes();
        view.OnUpdate();
    });
}

} // namespace

void UseEditorClasses(CBxEditApp& app)
{
    app.SetDocumentClasses(
        [&app] { return std::make_unique<CBxEditDoc>(app.messageBox(), app.fileDialogs()); },
        [&app](platform::Document& document, platform::MainFrame&) {
            return std::make_unique<CBxEditView>(static_cast<CBxEditDoc&>(document), app);
        },
        [&app](platform::DocumentHost& host) { BindCommands(app, host); });
}
