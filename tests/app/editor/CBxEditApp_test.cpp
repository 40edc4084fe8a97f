// The application's start-up and exit over the editor's own document and view: the command line's
// file, damaged files, the recent-file list after a save, the menus and the About box.
#include "tests/app/EditorFixture.h"

#include "bx/model/files/MemoryBudget.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/ContextMenuRegistry.h"
#include "platform/shell/core/IconPath.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <new>
#include <optional>

namespace {

// The editor before start-up: the test runs InitInstance with its own command line.
class StartUpTest : public EditorTest {
protected:
    // Stops before InitInstance, so that a test can still write a settings file and make the
    // application again with start().
    void SetUp() override
    {
        ensureWidgetApplication();
        ASSERT_TRUE(m_dir.isValid());
        start();
    }
    // May be called more than once in a test. Each call puts a new application into app, which is
    // how a test gets one over settings written after SetUp, or a new one for each row of a table.
    void start(const QString& settingsFile = QString())
    {
        app = makeApp(settingsFile);
        UseEditorClasses(*app);
    }
    QString settingsPath() const { return path("BxEdit.ini"); }
    void writeSettings(const QByteArray& text) { writeFile("BxEdit.ini", text); }
    QByteArray settingsText() { return readFile(settingsPath()); }
    // ExitInstance's status; the application is gone afterwards.
    int exit()
    {
        // The application is gone after the reset, so whatever a test wants from its frame or
        // document has to be checked before exit(). recentFilesStored() still works then, because
        // it goes to the settings file.
        const int status = app->ExitInstance();
        app.reset();
        return status;
    }
    // Reads the list with a new store and a new list of at most eight entries, not from the
    // running application, so it shows what has really reached the settings file.
    QStringList recentFilesStored() const
    {
        platform::RecentFileList recent(8);
        recent.read(platform::QtSettingsStore(settingsPath()));
        return recent.paths();
    }
    // Fills in the parsed command line directly, with no argument strings involved. The file may
    // be left out for actions that take none, such as FileNew.
    static platform::CommandLineInfo command(Action action, const QString& file = QString())
    {
        platform::CommandLineInfo info;
        info.action = action;
        info.fileName = file;
        return info;
    }
};

TEST_F(StartUpTest, StartUpWithTheEditorsDocumentAndExit)
{
    writeSettings("[Fading]\nMaximum=40\n[Icons]\nIconsPath=/icons\n");
    // Kept to compare the whole file byte for byte after the exit; even a rewrite with equal
    // values but another layout would be noticed.
    const QByteArray before = settingsText();
    // SetUp made its application before the settings file existed, so another one is made over it.
    start();
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    // An assertion, because the next line dereferences the host.
    ASSERT_NE(app->host(), nullptr);
    platform::MainFrame& frame = app->host()->frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.acceptDrops());
    EXPECT_EQ(frame.windowTitle(), "Untitled - BxEdit");
    EXPECT_EQ(frame.centralWidget()->objectName(), "BxEditView");
    EXPECT_EQ(frame.findChildren<QStatusBar*>().size(), 0);
    EXPECT_EQ(frame.findChildren<QToolBar*>().size(), 0);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // The 40 and the icon folder below come from the settings text written at the top of the test.
    EXPECT_EQ(app->m_nFadingMaximum, 40);
    EXPECT_EQ(bx::platform::IconSearchPaths::current().iconsPath, std::filesystem::path("/icons"));
    EXPECT_TRUE(bx::ViewFactories::exists());
    // The start-up document is the default one, made without the wizard.
    EXPECT_TRUE(wizards->asked().empty());
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
    // No vertices but three vertex view properties: this pair marks the default document, and the
    // test of unreadable files looks for the same pair.
    EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);

    // The ids are compared in order, so a moved entry fails as well as a missing one. A 0 stands
    // where the entry carries no command, as between 32797 and 32810 in the Graph menu.
    struct MenuRow {
        int id;
        const char* name;
        std::vector<int> items;
    };
    const MenuRow menus[] = {
        {IDR_MENU_VERTEX, "Vertex", {32785, 32786, 32787, 32788, 32790, 32801}},
        {IDR_MENU_EDGE, "Edge", {32791, 32793, 32794}},
        {IDR_MENU_GRAPH, "Graph", {32798, 32797, 0, 32810, 32812, 32816, 32815, 0, 32818, 0, 32799, 32800, 32808}},
    };
    for (const MenuRow& row : menus) {
        QMenu* menu = app->GetContextMenuManager().menu(row.id);
        ASSERT_NE(menu, nullptr) << row.id;
        // The manager must find the same menu object by its name as by its id, not a second copy.
        EXPECT_EQ(app->GetContextMenuManager().menu(QString(row.name)), menu);
        EXPECT_EQ(menu->objectName(), QString("id%1").arg(row.id));
        std::vector<int> items;
        for (QAction* action : menu->actions())
            items.push_back(platform::commandOf(action));
        EXPECT_EQ(items, row.items) << row.name;
    }

    // Called directly and not through exit(), because the next line still needs the application to
    // see that its host is gone.
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(app->host(), nullptr);
    EXPECT_FALSE(bx::ViewFactories::exists());
    // Nothing was written: neither at start-up nor at exit with an unchanged recent-file list.
    EXPECT_EQ(settingsText(), before);
    EXPECT_TRUE(messages->shown().empty());
    app.reset();
}

TEST_F(StartUpTest, CommandLineFileIsOpenedAndRememberedAtExit)
{
    const QString file = writeFile("g.bx", kTextGraph);
    writeSettings("[RadialLayout]\nSeparation=33\n");
    start();
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, file)));
    EXPECT_EQ(app->host()->frame().windowTitle(), "g.bx - BxEdit");
    EXPECT_EQ(app->m_nRadialSeparation, 33);
    EXPECT_EQ(doc().pathName(), file);
    // kTextGraph holds two vertices joined by one edge, so these counts show that the file's
    // content was loaded and not just its name taken.
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
    EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(messages->shown().empty());
    // The program started with a file: the first New already shows the wizard.
    wizards->pushResult(QDialog::Rejected);
    // The scripted wizard answers Rejected, and fileNew is still expected to return true.
    ASSERT_TRUE(host().fileNew());
    EXPECT_EQ(wizards->asked().size(), 1u);
    EXPECT_EQ(exit(), 0);
    // The New in between does not remove the opened file from the list, and adds no entry of its
    // own.
    EXPECT_EQ(recentFilesStored(), QStringList({file}));
}

TEST_F(StartUpTest, ACommandLineFileThatCannotBeReadLeavesAnUntitledDefaultDocument)
{
    const struct {
        const char* name;
        const char* text;  // null: no such file
        const char* error;
    } cases[] = {
        {"missing.bxx", nullptr, "Failed to open file"},
        {"damaged.bxx", "<Space><VertexFormalProperties Count=\"9\">\n", ""},
        {"damaged.bx", "Brellix1.0.0\nnonsense\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass begins without a settings file, so the list checked at its end cannot hold
        // entries from an earlier pass.
        QFile::remove(settingsPath());
        const QString file = c.text ? writeFile(QString::fromLatin1(c.name), c.text) : path(c.name);
        start();
        // A file that cannot be read does not fail the start-up for FileOpen.
        // FailedStartUpsEndTheProgram has the contrary cases: a refused extension, or a print of
        // an unreadable file.
        ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, file)));
        // Exactly one box in each pass, so messages of earlier passes must not be carried over by
        // start(). The assertion also protects the front() below, which needs a list that is not
        // empty.
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_TRUE(errorTexts().front().contains(QString::fromLatin1(c.error))) << errorTexts().front().toStdString();
        EXPECT_TRUE(frame().isVisible());
        EXPECT_EQ(frame().windowTitle(), "Untitled - BxEdit");
        EXPECT_TRUE(doc().pathName().isEmpty());
        EXPECT_FALSE(doc().isModified());
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
        EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);
        EXPECT_EQ(exit(), 0);
        EXPECT_TRUE(recentFilesStored().isEmpty());
        // The missing file has no text to compare. The damaged ones must keep their bytes: neither
        // the failed load nor the exit may write over them.
        if (c.text) {
            EXPECT_EQ(readFile(file), QByteArray(c.text));
        }
    }
}

TEST_F(StartUpTest, RecentFilesAfterASave)
{
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    // The application started with an untitled document, so this path cannot have entered the
    // recent-file list from the command line.
    const QString file = savedGraph("saved.bx");
    EXPECT_TRUE(readFile(file).startsWith("Brellix"));
    EXPECT_EQ(frame().windowTitle(), "saved.bx - BxEdit");
    EXPECT_EQ(exit(), 0);
    EXPECT_EQ(recentFilesStored(), QStringList({file}));
}

TEST_F(StartUpTest, UnwritableRecentFileListFailsTheExit)
{
    writeSettings("a file where the folder should be");
    // The path runs through BxEdit.ini as if it were a folder, but that is a plain file. Nothing
    // can be created below it, whatever rights the user running the test has.
    start(settingsPath() + "/Brellix/BxEdit.ini");
    // Opening a file changes the recent-file list and so gives the exit something to write. With
    // an unchanged list nothing is written, as the first test shows, and the exit would have
    // nothing to fail on.
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, writeFile("g.bxx", kXmlGraph))));
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
    EXPECT_EQ(exit(), 1);
}

TEST_F(StartUpTest, FailedStartUpsEndTheProgram)
{
    struct Row {
        platform::CommandLineInfo::Action action;
        QString file;
        int shownBoxes;
    };
    // The files are written while this table is initialised, before the first pass starts an
    // application.
    const Row rows[] = {
        {Action::FileOpen, writeFile("graph.txt", kTextGraph), 1},   // refused by its extension
        {Action::FilePrint, path("missing.bxx"), 1},                 // the read error; nothing to print
        {Action::FilePrint, writeFile("damaged.bx", "garbage"), 1},  // likewise
        {Action::FilePrint, writeFile("graph.txt", kTextGraph), 1},  // refused by its extension
        {Action::Error, QString(), 0},
    };
    writeSettings("[Fading]\nMaximum=40\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        start();
        EXPECT_FALSE(app->InitInstance(command(row.action, row.file)));
        EXPECT_EQ(messages->shown().size(), static_cast<std::size_t>(row.shownBoxes));
        // The host and its frame exist even after a failed start-up; the frame is just never
        // shown.
        EXPECT_FALSE(app->host()->frame().isVisible());
        // The exit is run after a failed start-up too: it has to report 1 and still take down the
        // view factories, which the next line checks.
        EXPECT_EQ(exit(), 1);
        EXPECT_FALSE(bx::ViewFactories::exists());
    }
}

// A print whose file does not fit into memory says so with the file's name, and prints nothing.
TEST_F(StartUpTest, APrintOfAFileWithoutMemoryNamesTheFileAndTheMemory)
{
    // The hook is global to the process. The destructor clears it even when an exception leaves
    // the loop early, so that later tests do not load files under it.
    struct ResetHook {
        ~ResetHook() { bx::setAvailableMemoryHook({}); }
    } reset;
    for (const char* name : {"big.bxx", "big.bx"}) {
        SCOPED_TRACE(name);
        const QString file = writeFile(name, QString(name).endsWith(".bxx") ? kXmlGraph : kTextGraph);
        // The two loaders word the same lack of memory differently: the .bxx file goes through the
        // XML one, the .bx file through the text one.
        const std::string expected = QString(name).endsWith(".bxx")
                                         ? "Error loading xml file " + file.toStdString() + ". There is not enough memory"
                                         : "bx::Space error: Failed to read input file " + file.toStdString() +
                                               ": not enough memory";
        start();
        // Throwing from the hook stands for memory running out while the loader asks how much
        // there is. It is set after start(), so that only InitInstance runs under it.
        bx::setAvailableMemoryHook([]() -> std::optional<std::uint64_t> { throw std::bad_alloc(); });
        EXPECT_FALSE(app->InitInstance(command(Action::FilePrint, file)));
        bx::setAvailableMemoryHook({});
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_EQ(errorTexts().front().toStdString(), expected);
        EXPECT_EQ(exit(), 1);
    }
}

TEST_F(StartUpTest, AboutCommandRunsTheAboutBox)
{
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    // Queued before the command runs, because the scripted runner calls this function in place of
    // waiting for a user.
    dialogs->push([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About BxEdit");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(app->host()->runCommand(platform::ID_APP_ABOUT));
    EXPECT_EQ(dialogs->asked(), std::vector<QString>({"id100"}));
}

TEST_F(StartUpTest, MainMenuItemsSeparatorsAndShortcuts)
{
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    struct Item {
        int id;  // 0: separator
        const char* text;
        const char* shortcut;
    };
    struct Popup {
        const char* title;
        std::vector<Item> items;
    };
    const std::vector<Popup> expected = {
        {"&File",
         {{57600, "&New", "Ctrl+N"},
          {57601, "&Open...", "Ctrl+O"},
          {57603, "&Save", "Ctrl+S"},
          {57604, "Save &As...", ""},
          {0, "", ""},
          {32804, "&Import...", ""},
          {32805, "&Export...", ""},
          {0, "", ""},
          {57607, "&Print...", "Ctrl+P"},
          {57609, "Print Pre&view", ""},
          {57606, "P&rint Setup...", ""},
          {0, "", ""},
          {57616, "Recent File", ""},
          {0, "", ""},
          {57665, "E&xit", "Ctrl+Q"}}},
        {"&Graph",
         {{32810, "Rotate &Right 90\u00B0", ""},
          {32812, "Rotate &Left 90\u00B0", ""},
          {32816, "Flip &Vertical", ""},
          {32815, "Flip &Horizontal", ""},
          {0, "", ""},
          {32818, "Select &All Vertices", ""},
          {0, "", ""},
          {32799, "Hierarchical Tree Layout", ""},
          {32800, "Radial Layout", ""},
          {32808, "Force-Directed Layout", ""},
          {0, "", ""},
          {32819, "Options...", ""}}},
        {"&Help", {{57664, "&About BxEdit...", ""}}},
    };
    const QList<QAction*> bar = app->host()->frame().menuBar()->actions();
    // Both size checks are assertions because the loops below index the actual and the expected
    // lists together.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(bar[p]->text(), QString::fromUtf8(expected[p].title));
        const QList<QAction*> actions = bar[p]->menu()->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected[p].items.size())) << expected[p].title;
        for (std::size_t i = 0; i < expected[p].items.size(); ++i) {
            const Item& item = expected[p].items[i];
            QAction* action = actions[i];
            // Names the place in a failure message: the separator after "Save &As..." is reported
            // as "&File 4".
            const std::string label = std::string(expected[p].title) + " " + std::to_string(i);
            EXPECT_EQ(action->isSeparator(), item.id == 0) << label;
            // A separator has no command, text or shortcut to compare, so its position alone is
            // checked.
            if (item.id == 0)
                continue;
            EXPECT_EQ(platform::commandOf(action), item.id) << label;
            EXPECT_EQ(action->objectName(), QString("id%1").arg(item.id)) << label;
            EXPECT_EQ(action->text(), QString::fromUtf8(item.text)) << label;
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << label;
        }
    }
    // Without recent files the placeholder is grey; the layouts are grey on an empty graph.
    app->host()->updateMenus();
    EXPECT_FALSE(platform::findCommandAction(*app->host()->frame().menuBar(), 57616)->isEnabled());
    EXPECT_FALSE(platform::findCommandAction(*app->host()->frame().menuBar(), 32799)->isEnabled());
    // The counter-check: About and New need neither a recent file nor a vertex, so they stay
    // enabled, and the grey items above are not the result of a menu disabled as a whole.
    EXPECT_TRUE(platform::findCommandAction(*app->host()->frame().menuBar(), 57664)->isEnabled());
    EXPECT_TRUE(platform::findCommandAction(*app->host()->frame().menuBar(), 57600)->isEnabled());
}

}  // namespace
