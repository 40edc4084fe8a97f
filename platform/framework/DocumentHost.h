// The single-document host: one main frame, one document and one view, the File commands (New,
// Open, Save, Save As, the recent files, Exit) with the prompt to save a modified document, the
// window title and the dispatch of every menu command through the error barrier.
#pragma once

#include "platform/framework/DocTemplateStrings.h"
#include "platform/framework/MenuResource.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;

namespace platform {

class Document;
class DocumentView;
class FileDialogs;
class MainFrame;
class MessageBox;
class RecentFileList;

// What the host is made of: the template strings, the main menu and the three classes.
struct DocumentTemplate {
    DocTemplateStrings strings;
    MenuResource menu;
    std::function<std::unique_ptr<MainFrame>()> makeFrame;
    std::function<std::unique_ptr<Document>()> makeDocument;
    std::function<std::unique_ptr<DocumentView>(Document&, MainFrame&)> makeView;
};

class DocumentHost {
public:
    // Creates the frame with its menu bar, the document and the view. The services outlive the host.
    DocumentHost(DocumentTemplate documentTemplate, MessageBox& messages, FileDialogs& fileDialogs,
                 RecentFileList& recentFiles);
    ~DocumentHost();
    DocumentHost(const DocumentHost&) = delete;
    DocumentHost& operator=(const DocumentHost&) = delete;

    MainFrame& frame() { return *m_frame; }
    Document& document() { return *m_document; }
    DocumentView& view() { return *m_view; }
    const DocTemplateStrings& strings() const { return m_template.strings; }

    // File > New: the save prompt, then a new document titled with the default name.
    bool fileNew();
    // File > Open: the save prompt comes with openDocumentFile after the dialog.
    bool fileOpen();
    // Opens a file (File > Open, recent files, dropped files, the command line).
    bool openDocumentFile(const QString& path);
    // File > Save: the known path, or Save As without one.
    bool fileSave();
    bool fileSaveAs();
    // "Save changes to <title>?": Yes saves, No goes on, Cancel stops. True when the caller may go on.
    bool saveModified();
    // A recent-file entry after the save prompt; an entry that cannot be read leaves the list.
    bool openRecentFile(int index);

    // Binds a command id to its handler, and optionally to a rule whether it is enabled. A command
    // without a handler is disabled.
    void setCommandHandler(int id, std::function<void()> handler);
    void setUpdateHandler(int id, std::function<bool()> enabled);
    bool isCommandEnabled(int id) const;
    // Runs an enabled command through the error barrier; false when it was disabled or failed.
    bool runCommand(int id);

    // Brings the menu's enable states and the recent-file entries up to date.
    void updateMenus();
    void updateTitle();

    // The window title: "<document title> - <window title>".
    QString windowTitle() const;

private:
    // Reads the file into the document without the save prompt.
    bool readDocument(const QString& path);
    bool doSave(const QString& path);
    void fileDropped(const QStringList& paths);
    void refreshRecentFiles();
    void connectMenus();
    void reportError(const QString& text);

    DocumentTemplate m_template;
    MessageBox& m_messages;
    FileDialogs& m_fileDialogs;
    RecentFileList& m_recentFiles;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<DocumentView> m_view;
    std::map<int, std::function<void()>> m_handlers;
    std::map<int, std::function<bool()>> m_updates;
    QAction* m_recentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
};

}  // namespace platform
