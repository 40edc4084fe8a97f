/*
 * Ties one document, its view and the frame window together and runs the file commands on them. A
 * menu action goes through runCommand(), which checks that the command is enabled, calls its
 * handler behind the error barrier, then refreshes title and menus. New, Open, recent files, drops
 * and closing first pass saveModified(), where a cancel or a failed save stops the operation. The
 * recent files list is kept in step with successful opens and saves, and its menu entries are
 * rebuilt from it.
 */
#include "platform/framework/DocumentHost.h"

#include "platform/framework/Document.h"
#include "platform/framework/DocumentView.h"
#include "platform/framework/ErrorBarrier.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/StandardCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <exception>

namespace platform {

DocumentHost::DocumentHost(DocumentTemplate documentTemplate, MessageBox& messages, FileDialogs& fileDialogs,
                           RecentFileList& recentFiles)
    : m_template(std::move(documentTemplate)),
      m_messages(messages),
      m_fileDialogs(fileDialogs),
      m_recentFiles(recentFiles)
{
    // The view is made from the document and the frame, so both exist first. The menus are built
    // before the steps below search and connect them.
    m_document = m_template.makeDocument();
    m_frame = m_template.makeFrame();
    buildMenuBar(*m_frame->menuBar(), m_template.menu);
    m_view = m_template.makeView(*m_document, *m_frame);
    m_frame->setCentralWidget(&m_view->widget());
    // The answer starts as false, so an error while asking or saving keeps the window open.
    m_frame->setCloseQuery([this] {
        bool mayClose = false;
        runGuarded(m_messages, m_frame.get(), [&] { mayClose = saveModified(); });
        return mayClose;
    });
    m_frame->setDropHandler(
        [this](const QStringList& paths) { runGuarded(m_messages, m_frame.get(), [&] { fileDropped(paths); }); });

    setCommandHandler(ID_FILE_NEW, [this] { fileNew(); });
    setCommandHandler(ID_FILE_OPEN, [this] { fileOpen(); });
    setCommandHandler(ID_FILE_SAVE, [this] { fileSave(); });
    setCommandHandler(ID_FILE_SAVE_AS, [this] { fileSaveAs(); });
    setCommandHandler(ID_APP_EXIT, [this] { m_frame->close(); });
    for (int i = 0; i < kRecentFileCount; ++i)
        setCommandHandler(ID_FILE_MRU_FILE1 + i, [this, i] { openRecentFile(i); });

    // Found before the next two calls: connectMenus() has to skip this item, and
    // refreshRecentFiles() does nothing without it.
    m_recentPlaceholder = findCommandAction(*m_frame->menuBar(), ID_FILE_MRU_FILE1);
    // Runs before the recent entries are inserted. They get their own connection in
    // refreshRecentFiles(), and a second one here would run their command twice.
    connectMenus();
    refreshRecentFiles();
    updateTitle();
}

DocumentHost::~DocumentHost()
{
    // The view owns its widget: take it back from the frame before either goes.
    if (m_frame)
        m_frame->takeCentralWidget();
    // The reverse of construction: the view was given references to the frame and the document, so
    // it goes before them.
    m_view.reset();
    m_frame.reset();
    m_document.reset();
}

bool DocumentHost::fileNew()
{
    if (!saveModified())
        return false;
    if (!m_document->onNewDocument())
        return false;
    // Set after onNewDocument() succeeds; a refusal leaves title and view as they were.
    m_document->setTitle(m_template.strings.docName);
    m_view->onInitialUpdate();
    updateTitle();
    return true;
}

bool DocumentHost::fileOpen()
{
    FileDialogRequest request;
    request.owner = m_frame.get();
    request.caption = QStringLiteral("Open");
    request.filter = m_template.strings.fileDialogFilter();
    request.defaultSuffix = m_template.strings.defaultSuffix();
    const std::optional<QString> path = m_fileDialogs.openFile(request);
    return path && openDocumentFile(*path);
}

bool DocumentHost::openDocumentFile(const QString& path)
{
    // The file is not touched unless the changes were saved or given up.
    return saveModified() && readDocument(path);
}

bool DocumentHost::readDocument(const QString& path)
{
    // An absolute path keeps its meaning in the document and the recent files if the working
    // directory changes.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const bool wasModified = m_document->isModified();
    if (!m_document->onOpenDocument(absolute)) {
        // Nothing was read: the document keeps its content, its flag, its path and its title.
        m_document->setModifiedFlag(wasModified);
        return false;
    }
    if (m_document->takeOpenReplacedByNew()) {
        // The file could not be read: an untitled new document, so that Save cannot overwrite it.
        m_document->setTitle(m_template.strings.docName);
        m_view->onInitialUpdate();
        updateTitle();
        return true;
    }
    m_document->setPathName(absolute);
    m_recentFiles.add(absolute);
    refreshRecentFiles();
    m_view->onInitialUpdate();
    updateTitle();
    return true;
}

bool DocumentHost::fileSave()
{
    const QString& path = m_document->pathName();
    const QFileInfo info(path);
    // A document without a path, or with a file that cannot be written, asks for a new place. A
    // path whose file no longer exists goes straight to doSave().
    if (path.isEmpty() || (info.exists() && !info.isWritable()))
        return fileSaveAs();
    return doSave(path);
}

bool DocumentHost::fileSaveAs()
{
    QString suggested = m_document->pathName();
    if (suggested.isEmpty()) {
        // An untitled document offers its title as the file name: "Drawing" with the extension
        // ".bxx" becomes "Drawing.bxx", while a title that has a suffix stays as it is.
        suggested = m_document->title();
        if (!suggested.isEmpty() && QFileInfo(suggested).suffix().isEmpty() && !m_template.strings.filterExt.isEmpty())
            suggested += m_template.strings.filterExt;
    }
    FileDialogRequest request;
    request.owner = m_frame.get();
    request.caption = QStringLiteral("Save As");
    request.filter = m_template.strings.fileDialogFilter();
    request.defaultSuffix = m_template.strings.defaultSuffix();
    request.initialPath = suggested;
    const std::optional<QString> path = askSavePath(m_fileDialogs, m_messages, request);
    return path && doSave(QFileInfo(*path).absoluteFilePath());
}

bool DocumentHost::doSave(const QString& path)
{
    bool saved = false;
    // An exception is reported here and becomes false, so saveModified() sees a failed save and
    // its caller stops. Path, title and modified flag are not updated by the host in that case.
    try {
        saved = m_document->onSaveDocument(path);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
        return false;
    }
    if (!saved)
        return false;
    // Saving to the path the document already has leaves the recent files alone.
    if (path != m_document->pathName()) {
        m_document->setPathName(path);
        m_recentFiles.add(path);
        refreshRecentFiles();
    }
    m_document->setModifiedFlag(false);
    updateTitle();
    return true;
}

bool DocumentHost::saveModified()
{
    if (!m_document->isModified())
        return true;
    const QString name = m_document->title().isEmpty() ? m_template.strings.docName : m_document->title();
    const MessageAnswer answer =
        m_messages.show({m_frame.get(), m_template.strings.windowTitle, QStringLiteral("Save changes to %1?").arg(name),
                         MessageIcon::Warning, MessageButtons::YesNoCancel});
    // Yes passes on the result of the save, so cancelling the Save As dialog also cancels the New,
    // Open or close that asked.
    switch (answer) {
    case MessageAnswer::Yes: return fileSave();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

bool DocumentHost::openRecentFile(int index)
{
    // The range is checked first, so an index without an entry raises no question about saving.
    if (index < 0 || index >= m_recentFiles.size() || !saveModified())
        return false;
    bool read = false;
    try {
        const QString path = m_recentFiles.path(index);
        read = readDocument(path);
    } catch (...) {
        // An entry that fails to open is dropped, whether by exception or by a false result. The
        // exception then travels on to the barrier in runCommand().
        m_recentFiles.remove(index);
        refreshRecentFiles();
        throw;
    }
    if (!read) {
        m_recentFiles.remove(index);
        refreshRecentFiles();
    }
    return read;
}

void DocumentHost::fileDropped(const QStringList& paths)
{
    m_frame->activateWindow();
    // Only the first path is opened, and the list must hold at least one.
    openDocumentFile(paths.constFirst());
}

void DocumentHost::setCommandHandler(int id, std::function<void()> handler)
{
    // Replaces an earlier handler of the same id. The menu connections carry only the id and look
    // the handler up when run, so it can be set after construction.
    m_handlers[id] = std::move(handler);
}

void DocumentHost::setUpdateHandler(int id, std::function<bool()> enabled)
{
    m_updates[id] = std::move(enabled);
}

// A command needs a handler, and its update rule, if it has one, must agree. Recent file ids have
// handlers for all slots, so they are also checked against the list: with 2 files,
// ID_FILE_MRU_FILE1 + 2 is disabled.
bool DocumentHost::isCommandEnabled(int id) const
{
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount &&
        id - ID_FILE_MRU_FILE1 >= m_recentFiles.size())
        return false;
    if (m_handlers.count(id) == 0)
        return false;
    const auto rule = m_updates.find(id);
    return rule == m_updates.end() || rule->second();
}

bool DocumentHost::runCommand(int id)
{
    bool enabled = false;
    // The update rule is a callback too and runs behind the barrier. Passing it means a handler
    // exists, which the at() below relies on.
    if (!runGuarded(m_messages, m_frame.get(), [&] { enabled = isCommandEnabled(id); }) || !enabled)
        return false;
    const bool succeeded = runGuarded(m_messages, m_frame.get(), [&] { m_handlers.at(id)(); });
    // Done after a failure as well, since the handler may have changed something before it threw.
    // The result tells whether the handler ran through, not whether a file was opened or saved.
    updateTitle();
    updateMenus();
    return succeeded;
}

void DocumentHost::updateMenus()
{
    // The entries are rebuilt first, so that the loop sets the state of the new actions.
    refreshRecentFiles();
    for (QAction* top : m_frame->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr)
            continue;
        for (QAction* action : menu->actions()) {
            const int id = commandOf(action);
            // The placeholder is left out because it carries the id of the first recent file and
            // would be enabled along with it, though it must stay disabled.
            if (id != 0 && action != m_recentPlaceholder)
                action->setEnabled(isCommandEnabled(id));
        }
    }
}

void DocumentHost::updateTitle()
{
    m_frame->setWindowTitle(windowTitle());
}

QString DocumentHost::windowTitle() const
{
    const QString& title = m_document->title().isEmpty() ? m_template.strings.docName : m_document->title();
    return title + QStringLiteral(" - ") + m_template.strings.windowTitle;
}

// Replaces all recent entries with new ones for the current list. The old actions leave the menu
// at once, and clearing the vector drops the pointers before the deferred deletion happens.
void DocumentHost::refreshRecentFiles()
{
    if (m_recentPlaceholder == nullptr)
        return;
    QMenu* menu = qobject_cast<QMenu*>(m_recentPlaceholder->parent());
    // An entry may be the sender of the command that changed the list: delete it later.
    for (QAction* action : m_recentActions) {
        if (menu != nullptr)
            menu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    const bool empty = m_recentFiles.empty();
    // Shown only while the list is empty; otherwise it stays hidden and marks where the entries
    // go.
    m_recentPlaceholder->setVisible(empty);
    m_recentPlaceholder->setEnabled(false);
    if (menu == nullptr)
        return;
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        QAction* action = makeCommandAction(menu, ID_FILE_MRU_FILE1 + i, m_recentFiles.menuText(i));
        action->setToolTip(m_recentFiles.path(i));
        QObject::connect(action, &QAction::triggered, [this, i] { runCommand(ID_FILE_MRU_FILE1 + i); });
        // Each entry goes directly before the placeholder and so after the previous one, which
        // keeps the order of the list.
        menu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
    }
}

void DocumentHost::connectMenus()
{
    for (QAction* top : m_frame->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr)
            continue;
        // Enabled states are worked out anew each time a menu opens, so changes made outside
        // runCommand() show as well.
        QObject::connect(menu, &QMenu::aboutToShow, [this] { updateMenus(); });
        for (QAction* action : menu->actions()) {
            const int id = commandOf(action);
            if (id != 0 && action != m_recentPlaceholder)
                QObject::connect(action, &QAction::triggered, [this, id] { runCommand(id); });
        }
    }
}

void DocumentHost::reportError(const QString& text)
{
    m_messages.showError(m_frame.get(), text);
}

}  // namespace platform
