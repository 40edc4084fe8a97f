/*
 * Checks the application object's settings from defaults through reading and saving to start-up.
 * Each test builds an application on an ini file in its own temporary folder, with scripted
 * message boxes and dialogs in place of real ones. Reading and saving are called directly for most
 * checks, while the start-up tests go through InitInstance, which must load the settings before it
 * opens the command line's file. A failed save and a start without document classes are expected
 * to throw.
 */
#include "app/shell/CBxEditApp.h"
#include "bx/model/support/ListSeparator.h"
#include "platform/framework/Document.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/DocumentView.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"
#include "platform/shell/core/IconPath.h"

#include "tests/app/ScriptedApp.h"
#include "tests/app/WidgetTestApp.h"
#include "tests/support/DecimalCommaLocale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

using Action = platform::CommandLineInfo::Action;

// Each test gets a fresh fixture and so a new empty folder; no settings file exists until a test
// writes or saves one.
class AppTest : public ::testing::Test {
protected:
    // Qt needs an application object before any widget is made, so this runs ahead of every test
    // body.
    AppTest() { ensureWidgetApplication(); }

    QString settingsPath() const { return m_dir.filePath("BxEdit.ini"); }
    void writeSettings(const QByteArray& text) const
    {
        QFile file(settingsPath());
        // A fatal assertion leaves only this helper, not the test that called it; the test would
        // go on with no file written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray settingsText() const
    {
        QFile file(settingsPath());
        // A file that cannot be opened reads as empty text, so a missing file shows up in the
        // caller's comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An application on the temporary settings file with scripted dialogs.
    std::unique_ptr<CBxEditApp> makeApp(const QString& path = QString())
    {
        ScriptedServices made;
        auto built = makeScriptedApp(path.isEmpty() ? settingsPath() : path, &made);
        // Plain pointers to the scripted services of the application made last; another makeApp
        // call in the same test replaces them.
        messages = made.messages;
        dialogs = made.dialogs;
        return built;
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
    // Building the application makes no window yet: the host is still null before InitInstance.
    EXPECT_EQ(app->host(), nullptr);
    EXPECT_EQ(CBxEditApp::current(), app.get());
    EXPECT_EQ(bx::listSeparator(), ',');
}

TEST_F(AppTest, ListSeparatorFollowsTheDecimalPointAtConstruction)
{
    {
        DecimalCommaLocale locale;
        // The skip returns from the whole test, so the plain-locale check below is left out too.
        // The inner block ends the comma locale before that check, which needs a decimal point
        // again.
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
    // Values are taken whole or not at all: "abc" and "12abc" fall back to 70 and 500, and 12 is
    // not picked out of the latter. A negative number such as -5 is read as it stands. Separation
    // and Maximum, absent from their sections here, keep 65 and 100.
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
    // Reading the settings also hands the icons folder to the process-wide search paths, not just
    // to the member.
    EXPECT_EQ(bx::platform::IconSearchPaths::current().iconsPath, std::filesystem::path("/usr/share/bx icons"));
}

TEST_F(AppTest, DampingPercentRule)
{
    struct ReadRow {
        const char* stored;
        double damping;
    };
    // The file holds a whole percentage: 75 becomes 0.75. Zero, negative, unreadable and absent
    // values all give 0.9, while 150 is not capped and gives 1.5.
    const ReadRow reads[] = {{nullptr, 0.9}, {"0", 0.9},   {"-20", 0.9}, {"75", 0.75},
                             {"1", 0.01},    {"150", 1.5}, {"x", 0.9}};
    for (const ReadRow& row : reads) {
        // Without this the file of the previous row would still be there when a row stands for an
        // absent value.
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
    // Writing rounds instead of cutting: 0.29 * 100 is slightly below 29 in binary and would
    // otherwise be stored as 28. Results beyond the int range stop at its ends, and a NaN becomes
    // 0. The smallest int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    const WriteRow writes[] = {{0.9, 90},
                               {0.29, 29},
                               {0.75, 75},
                               {-0.5, -50},
                               {0.999, 100},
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
    // Each expected block is matched as one piece, so the keys must also stand in alphabetical
    // order within their section, as in Damping before Separation.
    for (const char* expected :
         {"[HierarchicalLayout]\nLayerSeparation=90\nSiblingSeparation=80\nSubtreeSeparation=70\n",
          "[RadialLayout]\nDamping=75\nSeparation=70\n", "[ForceDirectedLayout]\nMaxIter=500\nSeparation=65\n",
          "[Fading]\nDepthOfField=7\nFadingEnabled=0\nMaximum=100\n", "[Icons]\nIconsPath=/opt/icons\n"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\nin\n" << text.toStdString();

    // A second application on the same file shows that what was saved can be read back, with 0.75
    // passing through the stored 75.
    auto again = makeApp();
    again->ReadSettings();
    EXPECT_DOUBLE_EQ(again->m_dRadialDamping, 0.75);
    EXPECT_FALSE(again->m_bFadingEnabled);
    EXPECT_EQ(again->m_strIconsPath, u"/opt/icons");
}

TEST_F(AppTest, FailedSaveIsReported)
{
    // A plain file takes the name that the longer path below uses as a folder, so the folders for
    // the new settings file cannot be made.
    writeSettings("a file where the folder should be");
    auto app = makeApp(settingsPath() + "/Brellix/BxEdit.ini");
    try {
        app->SaveSettings();
        // Reached only if the save returned normally; FAIL records the failure and leaves the
        // test.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString(error.what()).startsWith("Failed to save the settings: cannot write")) << error.what();
    }
}

// A window for the documents below.
class BlankView final : public platform::DocumentView {
public:
    QWidget& widget() override { return m_widget; }

private:
    QWidget m_widget;
};

// A document that notes the settings it finds when the command line's file is read.
class SettingsProbe final : public platform::Document {
public:
    explicit SettingsProbe(int& seen) : m_seen(seen) {}
    bool onOpenDocument(const QString&) override
    {
        // Reads the value at the very moment the file is opened; looking after InitInstance could
        // not tell whether the settings came before or after it.
        m_seen = CBxEditApp::current()->m_nFadingMaximum;
        // Success is reported without touching the file, so the path given by the test need not
        // exist.
        return true;
    }
    bool onSaveDocument(const QString&) override { return false; }

private:
    // Refers to a variable of the test, which must still exist when the document is opened.
    int& m_seen;
};

TEST_F(AppTest, SettingsAreReadBeforeTheCommandLineFile)
{
    writeSettings("[Fading]\nMaximum=40\n");
    auto app = makeApp();
    // Neither the default of 100 nor the stored 40, so a probe that never ran is told apart from
    // one that ran too early.
    int seen = 0;
    app->SetDocumentClasses([&seen] { return std::make_unique<SettingsProbe>(seen); },
                            [](platform::Document&, platform::MainFrame&) { return std::make_unique<BlankView>(); });
    ASSERT_TRUE(app->InitInstance(command(Action::FileOpen, "/g/any.bxx")));
    EXPECT_EQ(seen, 40);
    app->ExitInstance();
}

TEST_F(AppTest, StartUpWithoutDocumentClassesFailsLoudly)
{
    auto app = makeApp();
    // The missing classes are reported by an exception and not by a message box, and no host is
    // left behind. ExitInstance must still work after such a start and return 0.
    EXPECT_THROW(app->InitInstance(command(Action::FileNew)), std::logic_error);
    EXPECT_EQ(app->host(), nullptr);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(app->ExitInstance(), 0);
}

}  // namespace
