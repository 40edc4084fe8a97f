/*
 * Drives a document host through new, open, save, close, recent files, dropped files and command
 * dispatch, using a document that records calls instead of touching files. The fixture builds the
 * host from a template whose factories publish raw pointers to the document and view they make, so
 * a test can set failure flags and read the calls back. Message boxes and file dialogs are
 * scripted: an answer has to be queued before the action that asks for it. Results are then read
 * from the recorded calls, the boxes shown, the frame's title and the recent file list.
 */
#include "platform/framework/Document.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/DocumentView.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/StandardCommands.h"

#include "tests/app/WidgetTestApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::MessageAnswer;

// A document that records the host's calls and answers as told.
class RecordingDocument final : public platform::Document {
public:
    bool onNewDocument() override
    {
        calls.push_back("new");
        return platform::Document::onNewDocument();
    }
    bool onOpenDocument(const QString& path) override
    {
        calls.push_back("open " + path);
        // The call is recorded before either failure flag is looked at, so failed attempts show up
        // in the list too. The throw is tested first and wins over openSucceeds, whatever its
        // value.
        if (openThrows)
            throw std::runtime_error("damaged");
        return openSucceeds;
    }
    bool onSaveDocument(const QString& path) override
    {
        calls.push_back("save " + path);
        // Saving can fail only by exception here; there is no flag for a false return.
        if (saveThrows)
            throw std::runtime_error("bx::Space error: Failed to open output file " + path.toStdString() +
                                     " for writing");
        return true;
    }

    QStringList calls;
    bool openSucceeds = true;
    bool openThrows = false;
    bool saveThrows = false;
};

// The widget is a plain member, yet it becomes the frame's central widget, which Qt deletes with
// its parent. The view therefore has to be destroyed before the frame, so that the member detaches
// itself first.
class CountingView final : public platform::DocumentView {
public:
    QWidget& widget() override { return m_widget; }
    void onInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;

private:
    QWidget m_widget;
};

// The factories capture the caller's two pointers by reference, so those must outlive the template
// and whatever host is built from it. A factory that runs again overwrites its pointer.
platform::DocumentTemplate makeTemplate(RecordingDocument*& document, CountingView*& view)
{
    platform::DocumentTemplate result;
    result.strings = platform::DocTemplateStrings::parse(
        "BxEdit\nUntitled\nGraph\nBrellix Files (*.bxx)\n.bxx\nBrellix.Document\nBrellix Document");
    result.menu.popups = {{"&File",
                           {{platform::ID_FILE_NEW, "&New\tCtrl+N"},
                            {platform::ID_FILE_SAVE, "&Save\tCtrl+S"},
                            platform::kMenuSeparator,
                            {platform::ID_FILE_MRU_FILE1, "Recent File"},
                            platform::kMenuSeparator,
                            {platform::ID_APP_EXIT, "E&xit"}}},
                          {"&Graph", {{32799, "Hierarchical Tree Layout"}}}};
    result.menu.accelerators = {{platform::ID_FILE_NEW, "Ctrl+N"}};
    result.makeFrame = [] { return std::make_unique<platform::MainFrame>(); };
    result.makeDocument = [&document] {
        auto made = std::make_unique<RecordingDocument>();
        // Ownership leaves with the returned unique_ptr; the raw pointer is just an observer and
        // dangles once the document is destroyed.
        document = made.get();
        return made;
    };
    result.makeView = [&view](platform::Document&, platform::MainFrame&) {
        auto made = std::make_unique<CountingView>();
        view = made.get();
        return made;
    };
    return result;
}

class DocumentHostTest : public ::testing::Test {
protected:
    DocumentHostTest()
    {
        // The application must exist before any QWidget is constructed, and building the host
        // involves a frame and a view. That is why the host is created in the body, not in an
        // initialiser.
        ensureWidgetApplication();
        host = std::make_unique<platform::DocumentHost>(makeTemplate(document, view), messages, dialogs, recent);
    }

    // A modified document at a path, as after an open and an edit.
    void openModified(const QString& path)
    {
        // A fatal assertion leaves just this helper, not the calling test. Clearing the calls at
        // the end hides the open itself, so tests compare only what follows.
        ASSERT_TRUE(host->openDocumentFile(path));
        document->setModifiedFlag(true);
        document->calls.clear();
    }

    // Reads the first popup of the menu bar, skipping hidden actions. Separators become "-" and
    // disabled entries get " (grey)", so one list comparison covers order, visibility and enabled
    // state.
    QStringList fileMenuTexts() const
    {
        QStringList texts;
        for (QAction* action : host->frame().menuBar()->actions().at(0)->menu()->actions())
            if (action->isVisible())
                texts.append(action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (grey)"));
        return texts;
    }

    platform::ScriptedMessageBox messages;
    platform::ScriptedFileDialogs dialogs;
    platform::RecentFileList recent{8};
    RecordingDocument* document = nullptr;
    CountingView* view = nullptr;
    // Declared last so that it is destroyed first, while the message box, dialogs, recent list and
    // the two pointers it was given are still alive.
    std::unique_ptr<platform::DocumentHost> host;
};

TEST_F(DocumentHostTest, NewDocumentIsUntitled)
{
    ASSERT_TRUE(host->fileNew());
    EXPECT_EQ(document->calls, QStringList({"new"}));
    EXPECT_EQ(host->frame().windowTitle(), "Untitled - BxEdit");
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(host->frame().centralWidget(), &view->widget());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DocumentHostTest, SavePromptAnswers)
{
    struct Row {
        MessageAnswer answer;
        bool goesOn;
        QStringList calls;
    };
    // Yes saves to the document's existing path without a file dialog, then goes on; No goes on
    // without saving; Cancel makes no call on the document. Cancel has to stay last: it leaves the
    // document modified, so another openModified would prompt with no answer queued.
    const Row rows[] = {
        {MessageAnswer::Yes, true, {"save /g/a.bxx", "new"}},
        {MessageAnswer::No, true, {"new"}},
        {MessageAnswer::Cancel, false, {}},
    };
    for (const Row& row : rows) {
        openModified("/g/a.bxx");
        messages.clear();
        messages.pushAnswer(row.answer);
        EXPECT_EQ(host->fileNew(), row.goesOn);
        EXPECT_EQ(document->calls, row.calls) << static_cast<int>(row.answer);
        ASSERT_EQ(messages.shown().size(), 1u);
        const platform::MessageRequest& asked = messages.shown().front();
        EXPECT_EQ(asked.caption, "BxEdit");
        EXPECT_EQ(asked.text, "Save changes to a.bxx?");
        EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(asked.owner, &host->frame());
        EXPECT_EQ(host->frame().windowTitle(), row.goesOn ? "Untitled - BxEdit" : "a.bxx - BxEdit");
        EXPECT_EQ(document->isModified(), !row.goesOn);
    }
}

TEST_F(DocumentHostTest, UnmodifiedDocumentIsNotPrompted)
{
    ASSERT_TRUE(host->openDocumentFile("/g/a.bxx"));
    EXPECT_TRUE(host->fileNew());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DocumentHostTest, UntitledDocumentSavesThroughSaveAs)
{
    ASSERT_TRUE(host->fileNew());
    document->setModifiedFlag(true);
    messages.pushAnswer(MessageAnswer::Yes);
    dialogs.pushAnswer(std::nullopt);  // the Save As dialog cancelled: nothing goes on
    EXPECT_FALSE(host->fileNew());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const auto& request = dialogs.asked().front();
    EXPECT_EQ(request.kind, platform::ScriptedFileDialogs::Kind::Save);
    // The suggestion is the untitled name plus the template's extension: "Untitled" and ".bxx"
    // give "Untitled.bxx".
    EXPECT_EQ(request.request.initialPath, "Untitled.bxx");
    EXPECT_EQ(request.request.defaultSuffix, "bxx");
    EXPECT_EQ(request.request.filter, "Brellix Files (*.bxx);;All Files (*)");
    EXPECT_EQ(messages.shown().front().text, "Save changes to Untitled?");

    messages.pushAnswer(MessageAnswer::Yes);
    dialogs.pushAnswer(QString("/g/new.bxx"));
    EXPECT_TRUE(host->fileNew());
    // The calls were not cleared, so the first "new" is the one that opened the test. The
    // cancelled attempt left no entry, and the second saved before starting anew.
    EXPECT_EQ(document->calls, QStringList({"new", "save /g/new.bxx", "new"}));
    EXPECT_EQ(recent.paths(), QStringList({"/g/new.bxx"}));
}

TEST_F(DocumentHostTest, FailedSaveKeepsTheDocumentAndStopsTheClose)
{
    openModified("/g/a.bxx");
    document->saveThrows = true;
    messages.pushAnswer(MessageAnswer::Yes);
    EXPECT_FALSE(host->saveModified());
    EXPECT_TRUE(document->isModified());
    // The first box is the save question, the second the exception's text. The exception stops
    // inside saveModified, which turns it into a false result.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].caption, "Error");
    EXPECT_EQ(messages.shown()[1].text, "bx::Space error: Failed to open output file /g/a.bxx for writing");

    // Closing the window asks the same question and stays open.
    messages.pushAnswer(MessageAnswer::Cancel);
    // Shown first, because the visibility check after the refused close would mean nothing on a
    // hidden window.
    host->frame().show();
    EXPECT_FALSE(host->frame().close());
    EXPECT_TRUE(host->frame().isVisible());
    messages.pushAnswer(MessageAnswer::No);
    EXPECT_TRUE(host->frame().close());
}

TEST_F(DocumentHostTest, FailedOpenLeavesTheDocumentAsItWas)
{
    openModified("/g/a.bxx");
    // Needed because the document is modified, so opening another file asks first. Answering No
    // does not clear the flag by itself: after the failed open the document is still modified,
    // with its old path and title.
    messages.pushAnswer(MessageAnswer::No);
    document->openSucceeds = false;
    EXPECT_FALSE(host->openDocumentFile("/g/b.bxx"));
    EXPECT_EQ(document->pathName(), "/g/a.bxx");
    EXPECT_EQ(host->frame().windowTitle(), "a.bxx - BxEdit");
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(recent.paths(), QStringList({"/g/a.bxx"}));

    // An error escaping the document is shown by the barrier of the command.
    document->openSucceeds = true;
    document->openThrows = true;
    // With the flag cleared there is no save prompt, so the one queued answer needed is the file
    // dialog's path.
    document->setModifiedFlag(false);
    dialogs.pushAnswer(QString("/g/c.bxx"));
    EXPECT_FALSE(host->runCommand(platform::ID_FILE_OPEN));
    EXPECT_EQ(messages.shown().back().caption, "Error");
    EXPECT_EQ(messages.shown().back().text, "damaged");
}

TEST_F(DocumentHostTest, RecentFilesReplaceTheGreyPlaceholder)
{
    host->updateMenus();
    // The shortcut after the tab in the template's "&New\tCtrl+N" is not part of the action's
    // text. With no recent files the placeholder stays visible but disabled.
    EXPECT_EQ(fileMenuTexts(), QStringList({"&New", "&Save", "-", "Recent File (grey)", "-", "E&xit"}));
    ASSERT_TRUE(host->openDocumentFile("/g/a.bxx"));
    ASSERT_TRUE(host->openDocumentFile("/g/b.bxx"));
    host->updateMenus();
    EXPECT_EQ(fileMenuTexts(), QStringList({"&New", "&Save", "-", "&1 b.bxx", "&2 a.bxx", "-", "E&xit"}));

    document->calls.clear();
    // The offset from the first recent file command is a zero-based index. The list is b, a, so
    // offset 1 opens a, which then moves to the front; offset 2 has no entry and is disabled.
    EXPECT_TRUE(host->runCommand(platform::ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(document->calls, QStringList({"open /g/a.bxx"}));
    EXPECT_EQ(recent.paths(), QStringList({"/g/a.bxx", "/g/b.bxx"}));
    EXPECT_FALSE(host->isCommandEnabled(platform::ID_FILE_MRU_FILE1 + 2));
}

TEST_F(DocumentHostTest, UnreadableRecentFileLeavesTheList)
{
    ASSERT_TRUE(host->openDocumentFile("/g/a.bxx"));
    ASSERT_TRUE(host->openDocumentFile("/g/b.bxx"));
    document->openSucceeds = false;
    // Index 1 is a.bxx, since b.bxx was opened later and stands first. A false result from the
    // document is enough to drop the entry.
    EXPECT_FALSE(host->openRecentFile(1));
    EXPECT_EQ(recent.paths(), QStringList({"/g/b.bxx"}));
    document->openThrows = true;
    // Run as a command because that is where the exception is caught and shown. The entry is
    // removed in this case as well, which empties the list.
    EXPECT_FALSE(host->runCommand(platform::ID_FILE_MRU_FILE1));
    EXPECT_TRUE(recent.empty());
    EXPECT_EQ(messages.shown().back().text, "damaged");
    document->openThrows = false;
    document->openSucceeds = true;
    ASSERT_TRUE(host->openDocumentFile("/g/b.bxx"));
    // Set so that an attempted open would fail and drop the entry; its survival below shows that
    // the cancelled prompt came before any attempt.
    document->openSucceeds = false;

    // Cancelled at the prompt: the entry stays.
    document->setModifiedFlag(true);
    messages.pushAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(host->openRecentFile(0));
    EXPECT_EQ(recent.paths(), QStringList({"/g/b.bxx"}));
}

TEST_F(DocumentHostTest, DroppedFileIsOpened)
{
    host->frame().acceptDroppedFiles();
    host->frame().show();
    QMimeData data;
    // Three URLs are dropped, two local and one remote, but a single open is expected, for the
    // first. The events keep a pointer to the data, which must outlive both sends.
    data.setUrls(
        {QUrl::fromLocalFile("/g/dropped.bxx"), QUrl::fromLocalFile("/g/second.bxx"), QUrl("https://x/y.bxx")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host->frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host->frame(), &drop);
    EXPECT_EQ(document->calls, QStringList({"open /g/dropped.bxx"}));
    EXPECT_EQ(host->frame().windowTitle(), "dropped.bxx - BxEdit");
}

TEST_F(DocumentHostTest, CommandsWithoutHandlersAreGrey)
{
    host->updateMenus();
    QAction* layout = platform::findCommandAction(*host->frame().menuBar(), 32799);
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->isEnabled());
    EXPECT_FALSE(host->runCommand(32799));

    int runs = 0;
    bool enabled = false;
    host->setCommandHandler(32799, [&] { ++runs; });
    // The flag is captured by reference, so flipping it later changes the answer without
    // registering again. A command whose update handler says no is not run, hence one run from two
    // attempts.
    host->setUpdateHandler(32799, [&] { return enabled; });
    EXPECT_FALSE(host->runCommand(32799));
    enabled = true;
    EXPECT_TRUE(host->runCommand(32799));
    host->updateMenus();
    EXPECT_TRUE(layout->isEnabled());
    EXPECT_EQ(runs, 1);

    // Replaces the earlier handler while the update handler stays and still returns true, so the
    // command gets as far as the throw.
    host->setCommandHandler(32799, [] { throw std::logic_error("Property does not exist"); });
    EXPECT_FALSE(host->runCommand(32799));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, "Property does not exist");
    EXPECT_EQ(messages.shown().back().icon, platform::MessageIcon::Warning);
}

}  // namespace
