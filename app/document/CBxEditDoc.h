// The editor's document: the seven schemas, the space with its elements and the graph view of the
// main graph. Builds the default document, opens, saves, imports and exports by extension.
#pragma once

#include "bx/model/support/Mutex.h"
#include "platform/framework/Document.h"
#include "platform/framework/FileDialogs.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class CBxEditApp;
class CNewSpaceWiz;

namespace bx {
class FormalProperties;
class Graph;
class MfcView;
class Space;
}  // namespace bx
namespace platform {
class MessageBox;
}  // namespace platform
class QWidget;

class CBxEditDoc : public platform::Document {
public:
    // The file forms by extension.
    enum class FileForm { None, Text, Xml, Other };
    // The extension of the file name (not of the folders), compared without regard to case.
    static FileForm OpenForm(const QString& path);
    // The form of an exported copy: XML under any extension but "bx".
    static FileForm SaveForm(const QString& path);
    // The path as the space's readers and writers take it.
    static std::string NarrowPath(const QString& path);

    // Boxes, dialogs, the wizard and the layout settings are the application's.
    explicit CBxEditDoc(CBxEditApp& app);
    ~CBxEditDoc() override;
    CBxEditDoc(const CBxEditDoc&) = delete;
    CBxEditDoc& operator=(const CBxEditDoc&) = delete;

    bool onNewDocument() override { return OnNewDocument(); }
    bool onOpenDocument(const QString& path) override { return OnOpenDocument(path); }
    bool onSaveDocument(const QString& path) override { return OnSaveDocument(path); }

    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    // Writes atomically; the space's error passes to the caller with nothing changed. A path that
    // Open could not read again is refused in an "Error" box, with nothing written.
    bool OnSaveDocument(const QString& path);
    // File > Export: a failure shows its text in an "Error" box.
    void OnFileExport();
    // File > Import (the caller asks to save unsaved changes first).
    void ImportFile();

    // The owner of the document's boxes and dialogs (the main frame); may stay null.
    void SetOwnerWindow(QWidget* owner) { m_owner = owner; }
    // Called after every replacement of the content (the view forgets its context elements).
    void SetContentReplacedHandler(std::function<void()> handler) { m_contentReplaced = std::move(handler); }

    void DestroySpace();
    void ResetSpace();
    void CreateSpace();
    void CreateGraphView();
    void AddDefaultProperties(CNewSpaceWiz& sheet, bool isDefault);
    void AddFormalProperties(const CNewSpaceWiz& sheet);
    bool CreateDefaultDocument();

    std::unique_ptr<bx::FormalProperties> m_pVertexProperties;
    std::unique_ptr<bx::FormalProperties> m_pEdgeProperties;
    std::unique_ptr<bx::FormalProperties> m_pGraphProperties;
    std::unique_ptr<bx::FormalProperties> m_pGraphVertexProperties;
    std::unique_ptr<bx::FormalProperties> m_pGraphEdgeProperties;
    std::unique_ptr<bx::FormalProperties> m_pVertexViewProperties;
    std::unique_ptr<bx::FormalProperties> m_pEdgeViewProperties;
    std::unique_ptr<bx::Space> m_pSpace;
    bx::Graph* m_pGraph = nullptr;  // owned by the space's graph factory
    std::unique_ptr<bx::MfcView> m_pGraphView;
    bx::Mutex m_mutex;
    bool m_bFirstDocument = true;

private:
    // The space from a finished wizard's answers; a row or view that cannot be read is left out.
    void BuildFromSheet(const CNewSpaceWiz& sheet);
    // Reads the file into a fresh space; the caller handles the read error.
    void ReadSpace(const QString& path, FileForm form);
    // Writes atomically in the form; the space's error passes on.
    void WriteSpace(const QString& path, FileForm form);
    // The dialog of Import and Export: the three forms and all files, default suffix "xml".
    platform::FileDialogRequest TransferRequest(const QString& caption) const;
    // After the schemas were replaced and filled.
    void ContentReplaced();
    void ShowError(const QString& text);
    static void SetDocumentFolder(const QString& path);

    CBxEditApp& m_app;
    platform::MessageBox& m_messages;
    platform::FileDialogs& m_fileDialogs;
    QWidget* m_owner = nullptr;
    std::function<void()> m_contentReplaced;
};
