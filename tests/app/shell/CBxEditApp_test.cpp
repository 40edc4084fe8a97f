#include "app/shell/CBxEditApp.h"
#include "app/shell/Resource.h"
#include "app/shell/StandInDocument.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/ContextMenuRegistry.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"
#include "platform/framework/StandardCommands.h"
#include "platform/shell/core/IconPath.h"

#include "tests/app/WidgetTestApp.h"
#include "tests/support/DecimalCommaLocale.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using Action = platform::CommandLineInfo::Action;

class AppTest : public ::testing::Test {
protected:
    AppTest() { ensureWidgetApplication(); }

    QString settingsPath() const { return m_dir.filePath("BxEdit.ini"); }
    void writeSettings(const QByteArray& text) const
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray settingsText() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An application on the temporary settings file with scripted dialogs.
    std::unique_ptr<CBxEditApp> makeApp(const QString& path = QString())
    {
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(path.isEmpty() ? settingsPath() : path);
        auto messageBox = std::make_unique<platform::ScriptedMessageBox>();
        messages = messageBox.get();
        services.messages = std::move(messageBox);
        auto dialogRunner = std::make_unique<platform::ScriptedDialogRunner>();
        dialogs = dialogRunner.get();
        services.dialogs = std::move(dialogRunner);
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        return std::make_unique<CBxEditApp>(std::move(services));
    }

    static platform::CommandLineInfo command(Action action, const QString& file = QString())
    {
        platform::CommandLineInfo info;
        info.action = action;
        info.fileName = file;
        return info;
    }

    QTemporaryDir m_dir;
    platform::ScriptedMessageBox* messages = nullptr;
    platform::ScriptedDialogRunner* dialogs = nullptr;
};

TEST_F(AppTest, EveryMemberStartsAtItsDefault)
{
    auto app = makeApp();
    EXPECT_EQ(app->m_nLayerSeparation, 90);
    EXPECT_EQ(app->m_nSiblingSeparation, 80);
    EXPECT_EQ(app->m_nSubtreeSeparation, 70);
    EXPECT_EQ(app->m_nRadialSeparation, 70);
    EXPECT_DOUBLE_EQ(app->m_dRadialDamping, 0.9);
    EXPECT_EQ(app->m_nForceDirectedSeparation, 65);
    EXPECT_EQ(app->m_nForceDirectedMaxIter, 500);
    EXPECT_TRUE(app->m_bFadingEnabled);
    EXPECT_EQ(app->m_nDepthOfField, 7);
    EXPECT_EQ(app->m_nFadingMaximum, 100);
    EXPECT_TRUE(app->m_strIconsPath.empty());
    EXPECT_EQ(app->host(), nullptr);
    EXPECT_EQ(CBxEditApp::current(), app.get());
    EXPECT_EQ(bx::listSeparator(), ',');
}

TEST_F(AppTest, ListSeparatorFollowsTheDecimalPointAtConstruction)
{
    {
        DecimalCommaLocale locale;
        if (!locale.active())
            GTEST_SKIP() << "no decimal-comma locale available";
        auto app = makeApp();
        EXPECT_EQ(bx::listSeparator(), ';');
    }
    auto app = makeApp();
    EXPECT_EQ(bx::listSeparator(), ',');
}

TEST_F(AppTest, SettingsFromTheFileWithDefaultsForTheRest)
{
    writeSettings(
        "[HierarchicalLayout]\nLayerSeparation=120\nSiblingSeparation=-5\nSubtreeSeparation=abc\n"
        "[RadialLayout]\nSeparation=40\nDamping=75\n"
        "[ForceDirectedLayout]\nMaxIter=12abc\n"
        "[Fading]\nFadingEnabled=0\nDepthOfField=3\n"
        "[Icons]\nIconsPath=/usr/share/bx icons\n");
    auto app = makeApp();
    app->ReadSettings();
    EXPECT_EQ(app->m_nLayerSeparation, 120);
    EXPECT_EQ(app->m_nSiblingSeparation, -5);
    EXPECT_EQ(app->m_nSubtreeSeparation, 70);
    EXPECT_EQ(app->m_nRadialSeparation, 40);
    EXPECT_DOUBLE_EQ(app->m_dRadialDamping, 0.75);
    EXPECT_EQ(app->m_nForceDirectedSeparation, 65);
    EXPECT_EQ(app->m_nForceDirectedMaxIter, 500);
    EXPECT_FALSE(app->m_bFadingEnabled);
    EXPECT_EQ(app->m_nDepthOfField, 3);
    EXPECT_EQ(app->m_nFadingMaximum, 100);
    EXPECT_EQ(app->m_strIconsPath, u"/usr/share/bx icons");
    EXPECT_EQ(bx::platform::IconSearchPaths::current().iconsPath, std::filesystem::path("/usr/share/bx icons"));
}

TEST_F(AppTest, DampingPercentRule)
{
    struct ReadRow {
        const char* stored;
        double damping;
    };
    const ReadRow reads[] = {{nullptr, 0.9}, {"0", 0.9},   {"-20", 0.9}, {"75", 0.75},
                             {"1", 0.01},    {"150", 1.5}, {"x", 0.9}};
    for (const ReadRow& row : reads) {
        QFile::remove(settingsPath());
        if (row.stored != nullptr)
            writeSettings(QByteArray("[RadialLayout]\nDamping=") + row.stored + "\n");
        auto app = makeApp();
        app->ReadSettings();
        EXPECT_DOUBLE_EQ(app->m_dRadialDamping, row.damping) << (row.stored ? row.stored : "absent");
    }
    struct WriteRow {
        double damping;
        int percent;
    };
    const WriteRow writes[] = {{0.9, 90},
                               {0.29, 28},
                               {0.75, 75},
                               {-0.5, -50},
                               {0.999, 99},
                               {1e12, 2147483647},
                               {-1e12, -2147483647 - 1},
                               {std::nan(""), 0}};
    for (const WriteRow& row : writes)
        EXPECT_EQ(CBxEditApp::DampingToPercent(row.damping), row.percent) << row.damping;
}

TEST_F(AppTest, SaveSettingsWritesAllElevenInTheirSections)
{
    auto app = makeApp();
    app->m_dRadialDamping = 0.75;
    app->m_bFadingEnabled = false;
    app->m_strIconsPath = u"/opt/icons";
    app->SaveSettings();
    const QByteArray text = settingsText();
    for (const char* expected :
         {"[HierarchicalLayout]\nLayerSeparation=90\nSiblingSeparation=80\nSubtreeSeparation=70\n",
          "[RadialLayout]\nDamping=75\nSeparation=70\n", "[ForceDirectedLayout]\nMaxIter=500\nSeparation=65\n",
          "[Fading]\nDepthOfField=7\nFadingEnabled=0\nMaximum=100\n", "[Icons]\nIconsPath=/opt/icons\n"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\nin\n" << text.toStdString();

    auto again = makeApp();
    again->ReadSettings();
    EXPECT_DOUBLE_EQ(again->m_dRadialDamping, 0.75);
    EXPECT_FALSE(again->m_bFadingEnabled);
    EXPECT_EQ(again->m_strIconsPath, u"/opt/icons");
}

TEST_F(AppTest, FailedSaveIsReported)
{
    writeSettings("a file where the folder should be");
    auto app = makeApp(settingsPath() + "/Brellix/BxEdit.ini");
    try {
        app->SaveSettings();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString(error.what()).startsWith("Failed to save the settings: cannot write")) << error.what();
    }
}

TEST_F(AppTest, StartUpWithTheStandInDocumentAndExit)
{
    writeSettings("[Fading]\nMaximum=40\n[Icons]\nIconsPath=/icons\n");
    const QByteArray before = settingsText();
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    ASSERT_NE(app->host(), nullptr);
    platform::MainFrame& frame = app->host()->frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.acceptDrops());
    EXPECT_EQ(frame.windowTitle(), "Untitled - BxEdit");
    EXPECT_EQ(frame.centralWidget()->objectName(), "view");
    EXPECT_EQ(frame.findChildren<QStatusBar*>().size(), 0);
    EXPECT_EQ(frame.findChildren<QToolBar*>().size(), 0);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(app->m_nFadingMaximum, 40);
    EXPECT_EQ(bx::platform::IconSearchPaths::current().iconsPath, std::filesystem::path("/icons"));
    EXPECT_TRUE(bx::ViewFactories::exists());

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
        EXPECT_EQ(app->GetContextMenuManager().menu(QString(row.name)), menu);
        EXPECT_EQ(menu->objectName(), QString("id%1").arg(row.id));
        std::vector<int> items;
        for (QAction* action : menu->actions())
            items.push_back(platform::commandOf(action));
        EXPECT_EQ(items, row.items) << row.name;
    }

    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(app->host(), nullptr);
    EXPECT_FALSE(bx::ViewFactories::exists());
    // Nothing was written: neither at start-up nor at exit with an unchanged recent-file list.
    EXPECT_EQ(settingsText(), before);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AppTest, CommandLineFileIsOpenedAndRememberedAtExit)
{
    const QString file = m_dir.filePath("g.bxx");
    {
        QFile graph(file);
        ASSERT_TRUE(graph.open(QIODevice::WriteOnly));
    }
    writeSettings("[RadialLayout]\nSeparation=33\n");
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, file)));
    EXPECT_EQ(app->host()->frame().windowTitle(), "g.bxx - BxEdit");
    EXPECT_EQ(app->m_nRadialSeparation, 33);
    EXPECT_EQ(app->ExitInstance(), 0);
    platform::RecentFileList recent(8);
    recent.read(platform::QtSettingsStore(settingsPath()));
    EXPECT_EQ(recent.paths(), QStringList({file}));
}

// A document that notes the settings it finds when the command line's file is read.
class SettingsProbe final : public platform::Document {
public:
    explicit SettingsProbe(int& seen) : m_seen(seen) {}
    bool onOpenDocument(const QString&) override
    {
        m_seen = CBxEditApp::current()->m_nFadingMaximum;
        return true;
    }
    bool onSaveDocument(const QString&) override { return false; }

private:
    int& m_seen;
};

TEST_F(AppTest, SettingsAreReadBeforeTheCommandLineFile)
{
    writeSettings("[Fading]\nMaximum=40\n");
    auto app = makeApp();
    int seen = 0;
    app->SetDocumentClasses([&seen] { return std::make_unique<SettingsProbe>(seen); },
                            [](platform::Document&, platform::MainFrame&) { return std::make_unique<BlankView>(); });
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, "/g/any.bxx")));
    EXPECT_EQ(seen, 40);
    app->ExitInstance();
}

TEST_F(AppTest, UnwritableRecentFileListFailsTheExit)
{
    writeSettings("a file where the folder should be");
    auto app = makeApp(settingsPath() + "/Brellix/BxEdit.ini");
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, settingsPath())));
    EXPECT_EQ(app->ExitInstance(), 1);
}

TEST_F(AppTest, FailedStartUpsEndTheProgram)
{
    struct Row {
        platform::CommandLineInfo::Action action;
        QString file;
        int shownBoxes;
    };
    const Row rows[] = {
        {Action::FileOpen, m_dir.filePath("missing.bxx"), 1},
        {Action::FilePrint, m_dir.filePath("missing.bxx"), 1},
        {Action::FilePrint, settingsPath(), 0},  // printing comes with the editor
        {Action::Error, QString(), 0},
    };
    writeSettings("[Fading]\nMaximum=40\n");
    for (const Row& row : rows) {
        auto app = makeApp();
        EXPECT_FALSE(app->InitInstance(command(row.action, row.file))) << row.file.toStdString();
        EXPECT_EQ(messages->shown().size(), static_cast<std::size_t>(row.shownBoxes)) << row.file.toStdString();
        EXPECT_FALSE(app->host()->frame().isVisible());
        EXPECT_EQ(app->ExitInstance(), 1);
        EXPECT_FALSE(bx::ViewFactories::exists());
    }
}

TEST_F(AppTest, AboutCommandRunsTheAboutBox)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance(command(Action::FileNew)));
    dialogs->push([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About BxEdit");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(app->host()->runCommand(platform::ID_APP_ABOUT));
    EXPECT_EQ(dialogs->asked(), std::vector<QString>({"id100"}));
    app->ExitInstance();
}

TEST_F(AppTest, MainMenuItemsSeparatorsAndShortcuts)
{
    auto app = makeApp();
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
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(bar[p]->text(), QString::fromUtf8(expected[p].title));
        const QList<QAction*> actions = bar[p]->menu()->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected[p].items.size())) << expected[p].title;
        for (std::size_t i = 0; i < expected[p].items.size(); ++i) {
            const Item& item = expected[p].items[i];
            QAction* action = actions[i];
            const std::string label = std::string(expected[p].title) + " " + std::to_string(i);
            EXPECT_EQ(action->isSeparator(), item.id == 0) << label;
            if (item.id == 0)
                continue;
            EXPECT_EQ(platform::commandOf(action), item.id) << label;
            EXPECT_EQ(action->objectName(), QString("id%1").arg(item.id)) << label;
            EXPECT_EQ(action->text(), QString::fromUtf8(item.text)) << label;
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << label;
        }
    }
    // Without recent files the placeholder is grey; commands the editor has not bound yet are grey too.
    app->host()->updateMenus();
    EXPECT_FALSE(platform::findCommandAction(*app->host()->frame().menuBar(), 57616)->isEnabled());
    EXPECT_FALSE(platform::findCommandAction(*app->host()->frame().menuBar(), 32799)->isEnabled());
    EXPECT_TRUE(platform::findCommandAction(*app->host()->frame().menuBar(), 57664)->isEnabled());
    EXPECT_TRUE(platform::findCommandAction(*app->host()->frame().menuBar(), 57600)->isEnabled());
    app->ExitInstance();
}

}  // namespace
