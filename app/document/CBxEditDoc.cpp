/*
 * Owns the content of one document and replaces it as a whole. New, open and import drop the old
 * content, create empty schemas and then build the space and the view on them; a new document
 * fills the schemas before that step, a file load after it. If a load fails, the default document
 * takes the place of the half-read content. The space and the view keep raw pointers to the
 * schemas, which dictates the order of creation and destruction. Replaced content is announced
 * through ContentReplaced, which also resets the shared view caches.
 */
#include "app/document/CBxEditDoc.h"

#include "app/document/NewSpaceBuilder.h"
#include "app/properties/CPropertyRegistry.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/WaitCursor.h"
#include "app/wizard/CNewSpaceWiz.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/MemoryBudget.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/values/Property.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexViewFactory.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/MessageBox.h"
#include "platform/shell/core/IconPath.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

const QString kTransferFilter =
    QStringLiteral("XML Files (*.xml)|*.xml|Brellix Files (*.bxx)|*.bxx|Brellix Files (*.bx)|*.bx|All Files (*)|*|");

// The last dot decides: "plan.old.BXX" gives "bxx". Both "plan" and "plan." give an empty text,
// which OpenForm reports as None.
QString ExtensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Runs the load or the save of `path` that `command` names; an allocation that fails in it, also
// outside the file's own code (the view, the content's replacement), becomes the command's error
// "Cannot <command> <path>: not enough memory".
void ReportingMemory(const char* command, const QString& path, const std::function<void()>& work)
{
    // Other exceptions pass through unchanged, with their own text.
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(std::string("Cannot ") + command + " " + path.toStdString() + ": " +
                                 bx::notEnoughMemory);
    }
}

void AddPrototype(std::vector<bx::Property*>& list, const char* className)
{
    list.push_back(CPropertyRegistry::GetInstance()->GetPrototype(className));
}

void AddClones(bx::FormalProperties& schema, const std::vector<bx::Property*>& prototypes)
{
    for (const bx::Property* prototype : prototypes)
        schema.add(*prototype);
}

}  // namespace

CBxEditDoc::FileForm CBxEditDoc::OpenForm(const QString& path)
{
    const QString extension = ExtensionOf(path);
    if (extension.isEmpty())
        return FileForm::None;
    if (extension == QLatin1String("bx"))
        return FileForm::Text;
    if (extension == QLatin1String("bxx") || extension == QLatin1String("xml"))
        return FileForm::Xml;
    return FileForm::Other;
}

CBxEditDoc::FileForm CBxEditDoc::SaveForm(const QString& path)
{
    const FileForm form = OpenForm(path);
    // Only an unknown extension is turned into XML: "plan.txt" is written as XML, but "plan" stays
    // None and callers must handle that.
    return form == FileForm::Other ? FileForm::Xml : form;
}

std::string CBxEditDoc::NarrowPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

CBxEditDoc::CBxEditDoc(CBxEditApp& app) : m_app(app), m_messages(app.messageBox()), m_fileDialogs(app.fileDialogs()) {}

CBxEditDoc::~CBxEditDoc()
{
    // An exception leaving a destructor would end the program, so it is swallowed here.
    try {
        DestroySpace();
    } catch (...) {
    }
}

void CBxEditDoc::DestroySpace()
{
    // Users go before what they use: the view refers to the space and to two schemas, and the
    // space to the other five. m_pGraph belongs to the space, so it is cleared as soon as the
    // space is gone.
    m_pGraphView.reset();
    m_pSpace.reset();
    m_pGraph = nullptr;
    m_pVertexProperties.reset();
    m_pEdgeProperties.reset();
    m_pGraphProperties.reset();
    m_pGraphVertexProperties.reset();
    m_pGraphEdgeProperties.reset();
    m_pVertexViewProperties.reset();
    m_pEdgeViewProperties.reset();
}

// Leaves seven empty schemas but no space or view; CreateSpace has to follow before the document
// can be used.
void CBxEditDoc::ResetSpace()
{
    DestroySpace();
    m_pVertexProperties = std::make_unique<bx::FormalProperties>();
    m_pEdgeProperties = std::make_unique<bx::FormalProperties>();
    m_pGraphProperties = std::make_unique<bx::FormalProperties>();
    m_pGraphVertexProperties = std::make_unique<bx::FormalProperties>();
    m_pGraphEdgeProperties = std::make_unique<bx::FormalProperties>();
    m_pVertexViewProperties = std::make_unique<bx::FormalProperties>();
    m_pEdgeViewProperties = std::make_unique<bx::FormalProperties>();
}

void CBxEditDoc::CreateSpace()
{
    // The space receives plain pointers, so these five schemas must not be replaced while it
    // lives. The two view schemas go to the graph view instead.
    m_pSpace = std::make_unique<bx::Space>(m_pVertexProperties.get(), m_pEdgeProperties.get(), m_pGraphProperties.get(),
                                           m_pGraphVertexProperties.get(), m_pGraphEdgeProperties.get());
    CreateGraphView();
}

void CBxEditDoc::CreateGraphView()
{
    m_pGraphView = std::make_unique<bx::MfcView>(m_pVertexViewProperties.get(), m_pEdgeViewProperties.get());
    bx::MfcDrawingTools& tools = m_pGraphView->getDrawingTools();
    tools.setBackgroundColor({255, 255, 255});
    tools.enableMemoryBuffer();
    tools.drawToMemory();
    // The view's constructor takes only its schemas, so the link to the space is set separately.
    m_pGraphView->space = m_pSpace.get();
}

void CBxEditDoc::AddDefaultProperties(CNewSpaceWiz& sheet, bool isDefault)
{
    // A chosen layout needs six extra properties on each graph's vertices; 0 stands for no layout
    // and adds none.
    if (sheet.m_nLayout != 0)
        for (const char* name : {"_I1", "_I2", "_I3", "_R1", "_R2", "_V1"})
            AddPrototype(sheet.m_graphVertexProperties, name);
    AddPrototype(sheet.m_edgeViewProperties, "_I1");
    // A finished wizard brings its own property lists. Only the default document gets names,
    // positions and selection flags from here.
    if (!isDefault)
        return;
    AddPrototype(sheet.m_vertexProperties, "Name");
    AddPrototype(sheet.m_edgeProperties, "Name");
    for (const char* name : {"X", "Y", "Selected"})
        AddPrototype(sheet.m_vertexViewProperties, name);
    AddPrototype(sheet.m_edgeViewProperties, "Selected");
}

void CBxEditDoc::AddFormalProperties(const CNewSpaceWiz& sheet)
{
    AddClones(*m_pVertexProperties, sheet.m_vertexProperties);
    AddClones(*m_pEdgeProperties, sheet.m_edgeProperties);
    AddClones(*m_pGraphProperties, sheet.m_graphProperties);
    AddClones(*m_pGraphVertexProperties, sheet.m_graphVertexProperties);
    AddClones(*m_pGraphEdgeProperties, sheet.m_graphEdgeProperties);
    AddClones(*m_pVertexViewProperties, sheet.m_vertexViewProperties);
    AddClones(*m_pEdgeViewProperties, sheet.m_edgeViewProperties);
}

bool CBxEditDoc::OnNewDocument()
{
    if (!platform::Document::onNewDocument())
        return false;
    // The old content is gone before the wizard opens, so cancelling leads to an empty default
    // document and not back to the previous one.
    ResetSpace();
    CNewSpaceWiz wizard(m_app.dialogRunner(), m_messages, m_owner);
    wizard.AddNewSpacePages(30, 50);
    // A second, untouched sheet keeps the answers of a cancelled wizard out of the default
    // document.
    CNewSpaceWiz empty(m_app.dialogRunner(), m_messages);
    bool finished = false;
    // The first new document skips the wizard and takes the default path, since finished stays
    // false.
    if (m_bFirstDocument)
        m_bFirstDocument = false;
    else
        finished = wizard.DoModal(m_app.wizardRunner()) == CNewSpaceWiz::ID_WIZFINISH;
    CNewSpaceWiz& sheet = finished ? wizard : empty;
    // The schemas are filled before CreateSpace, so the space and the view are built on complete
    // property lists.
    AddDefaultProperties(sheet, !finished);
    AddFormalProperties(sheet);
    CreateSpace();
    if (finished) {
        BuildFromSheet(sheet);
    } else {
        m_pGraph = m_pSpace->graphFactory.createGraph();
        m_pGraphView->setGraph(m_pGraph);
        m_pGraphView->syncWithGraph();
    }
    ContentReplaced();
    // Wizard content counts as unsaved work; an empty default document can be discarded without a
    // question.
    setModifiedFlag(finished);
    return true;
}

void CBxEditDoc::BuildFromSheet(const CNewSpaceWiz& sheet)
{
    // The space and the view are dereferenced here, so CreateSpace must have run. The callback
    // sends the builder's messages to this document's error box.
    NewSpaceBuilder builder(*m_pSpace, *m_pGraphView, m_pGraph, m_app,
                            [this](const QString& text) { ShowError(text); });
    builder.Build(sheet);
}

// Gives the same result as an unfinished wizard in OnNewDocument but never opens one, so a failed
// load can fall back on it.
bool CBxEditDoc::CreateDefaultDocument()
{
    if (!platform::Document::onNewDocument())
        return false;
    ResetSpace();
    CNewSpaceWiz sheet(m_app.dialogRunner(), m_messages);
    AddDefaultProperties(sheet, true);
    AddFormalProperties(sheet);
    CreateSpace();
    m_pGraph = m_pSpace->graphFactory.createGraph();
    m_pGraphView->setGraph(m_pGraph);
    m_pGraphView->syncWithGraph();
    ContentReplaced();
    setModifiedFlag(false);
    return true;
}

void CBxEditDoc::ReadSpace(const QString& path, FileForm form)
{
    WaitCursor wait;
    // Set before the load, so that icons named in the file are looked up beside it while it is
    // being read.
    SetDocumentFolder(path);
    // From here on the previous content is lost. If the load throws, a partly read space may
    // remain, and the caller has to replace it.
    ResetSpace();
    CreateSpace();
    if (form == FileForm::Text)
        m_pSpace->loadText(NarrowPath(path), m_pGraphView.get());
    else
        m_pSpace->loadXml(NarrowPath(path), m_pGraphView.get());
    // The loader hands the main graph to the view, and the document takes its pointer from there.
    m_pGraph = m_pGraphView->getGraph();
    ContentReplaced();
}

void CBxEditDoc::WriteSpace(const QString& path, FileForm form)
{
    WaitCursor wait;
    if (form == FileForm::Text)
        m_pSpace->saveText(NarrowPath(path), m_pGraphView.get());
    else
        m_pSpace->saveXml(NarrowPath(path), m_pGraphView.get());
}

platform::FileDialogRequest CBxEditDoc::TransferRequest(const QString& caption) const
{
    platform::FileDialogRequest request;
    request.owner = m_owner;
    request.caption = caption;
    request.filter = platform::filterFromPairs(kTransferFilter);
    request.defaultSuffix = QStringLiteral("xml");
    return request;
}

bool CBxEditDoc::OnOpenDocument(const QString& path)
{
    // Once a file was opened, the next new document shows the wizard.
    m_bFirstDocument = false;
    const FileForm form = OpenForm(path);
    // Refused before anything is torn down, so the current document stays intact.
    if (form == FileForm::None || form == FileForm::Other) {
        ShowError(QStringLiteral("Can only open .bxx, .bx or .xml files"));
        return false;
    }
    try {
        ReportingMemory("open", path, [&] { ReadSpace(path, form); });
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        // The earlier content cannot be brought back, so the document becomes the default one. The
        // result is still true because the content was replaced; the mark below tells this apart
        // from a real open.
        CreateDefaultDocument();
        markOpenReplacedByNew();
        return true;
    }
    setModifiedFlag(false);
    return true;
}

bool CBxEditDoc::OnSaveDocument(const QString& path)
{
    // Only where Open can read it again.
    const FileForm form = OpenForm(path);
    // Stricter than Export: "plan.txt" is refused here, although Export would write it as XML.
    if (form == FileForm::None || form == FileForm::Other) {
        ShowError(QStringLiteral("Can only save .bxx, .bx or .xml files"));
        return false;
    }
    if (!m_pSpace)
        return false;
    // An error is not caught here, so the folder and the modified flag change only after a
    // successful write.
    ReportingMemory("save", path, [&] { WriteSpace(path, form); });
    // After saving to another folder, icons are looked up beside the new file.
    SetDocumentFolder(path);
    setModifiedFlag(false);
    return true;
}

void CBxEditDoc::ImportFile()
{
    const std::optional<QString> path = m_fileDialogs.openFile(TransferRequest(QStringLiteral("Import")));
    if (!path)
        return;
    const FileForm form = OpenForm(*path);
    // A name without an extension ends the import without a message and leaves the content alone.
    if (form == FileForm::None)
        return;
    if (form == FileForm::Other) {
        ShowError(QStringLiteral("Can only import .bxx, .bx or .xml files"));
        return;
    }
    try {
        ReportingMemory("import", *path, [&] { ReadSpace(*path, form); });
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        CreateDefaultDocument();
        return;
    }
    // The document's own folder again for its icons.
    SetDocumentFolder(pathName());
    // Importing does not change the document's own path, so the content now differs from the file
    // there and must be saved.
    setModifiedFlag(true);
}

void CBxEditDoc::OnFileExport()
{
    const std::optional<QString> path =
        platform::askSavePath(m_fileDialogs, m_messages, TransferRequest(QStringLiteral("Export")));
    if (!path || !m_pSpace)
        return;
    // Export writes a copy: the document's path, icon folder and modified flag stay as they are.
    const FileForm form = SaveForm(*path);
    if (form == FileForm::None)
        return;
    try {
        ReportingMemory("export", *path, [&] { WriteSpace(*path, form); });
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

void CBxEditDoc::ContentReplaced()
{
    // The factories are shared and outlast the replaced content. Their caches are reset before the
    // handler runs, so a handler that redraws does not meet old entries.
    bx::VertexViewFactory::instance()->resetViewCaches();
    bx::EdgeViewFactory::instance()->resetViewCaches();
    if (m_contentReplaced)
        m_contentReplaced();
}

void CBxEditDoc::ShowError(const QString& text)
{
    m_messages.showError(nullptr, text);
}

void CBxEditDoc::SetDocumentFolder(const QString& path)
{
    // The search path is shared state, not part of this document. An empty path, as for a document
    // never saved, clears the folder so that the previous one is not searched.
    bx::platform::IconSearchPaths::current().documentFolder =
        path.isEmpty() ? std::filesystem::path() : std::filesystem::path(NarrowPath(QFileInfo(path).absolutePath()));
}
