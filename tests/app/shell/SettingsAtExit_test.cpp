// The recent-file list at exit: the exit status and the standard error stream tell the outcome of
// that write alone, after an earlier failed write or over a damaged settings file.
#include "app/shell/CBxEditApp.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include "tests/app/WidgetTestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The settings file lies one folder below the temporary one, so a test can make writing fail by
// putting a plain file where that folder belongs.
class SettingsAtExit : public ::testing::Test {
protected:
    SettingsAtExit() { ensureWidgetApplication(); }

    QString folder() const { return m_dir.filePath("Brellix"); }
    QString settingsPath() const { return folder() + "/BxEdit.ini"; }
    void writeSettings(const QByteArray& bytes) const
    {
        // The folder is made here only for tests that want a file beforehand; the others leave its
        // creation to the save itself.
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The editor started with a file of its own, so that the recent-file list changes.
    std::unique_ptr<CBxEditApp> startWithAFile()
    {
        // The services are handed over by move and belong to the application from then on. No
        // pointers are kept, since these tests look at the exit status and the error stream
        // instead of the scripted boxes.
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(settingsPath());
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        auto app = std::make_unique<CBxEditApp>(std::move(services));
        QFile graph(graphPath());
        // Opening for writing is enough to create the file, which stays empty.
        EXPECT_TRUE(graph.open(QIODevice::WriteOnly));
        platform::CommandLineInfo line;
        line.action = platform::CommandLineInfo::Action::FileOpen;
        line.fileName = graphPath();
        EXPECT_TRUE(app->InitInstance(line));
        return app;
    }
    QString graphPath() const { return m_dir.filePath("g.bxx"); }
    // The exit status, with what the exit wrote on the standard error stream.
    int exit(CBxEditApp& app, std::string& errors)
    {
        // The capture covers ExitInstance alone, so text written earlier, by start-up or a failed
        // save, does not reach the errors string. It must be ended before returning, as only one
        // capture of the stream can be active.
        testing::internal::CaptureStderr();
        const int status = app.ExitInstance();
        errors = testing::internal::GetCapturedStderr();
        return status;
    }
    QStringList recentFiles() const
    {
        platform::RecentFileList list(8);
        // A new list and a new store read the file from disk, independent of what the application
        // still holds in memory.
        list.read(platform::QtSettingsStore(settingsPath()));
        return list.paths();
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsAtExit, AWriteAfterAFailedOneSucceeds)
{
    {
        // The inner block closes the file before the test goes on, but the file stays on disk and
        // blocks the folder name.
        QFile blocker(folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    auto app = startWithAFile();
    // The first write has to fail for real, since the test is about that failure not sticking to
    // the store.
    EXPECT_THROW(app->SaveSettings(), std::runtime_error);
    // With the blocker gone the folder can be made, and the write at exit must give status 0
    // although the earlier one threw.
    ASSERT_TRUE(QFile::remove(folder()));
    std::string errors;
    EXPECT_EQ(exit(*app, errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(recentFiles(), QStringList{graphPath()});
}

TEST_F(SettingsAtExit, ADamagedSettingsFileIsReplaced)
{
    QByteArray noise;
    // As 151 is odd, the formula runs through all 256 byte values before it repeats, so 512 bytes
    // hold each value twice, line ends and zero bytes included. It starts 7, 158, 53 and is the
    // same on every run.
    for (int i = 0; i < 512; ++i)
        noise.append(char((i * 151 + 7) % 256));
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"random bytes", noise},
        {"BOM and CR LF", "\xEF\xBB\xBF[Fading]\r\nMaximum=40\r\n[Recent%20File%20List]\r\nFile1=/g/old.bxx\r\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        writeSettings(file.bytes);
        auto app = startWithAFile();
        std::string errors;
        EXPECT_EQ(exit(*app, errors), 0);
        EXPECT_EQ(errors, "");
        // Looks at the first entry alone: the file just opened must lead the list, whatever was
        // kept from the old contents.
        EXPECT_EQ(recentFiles().value(0), graphPath());
    }
}

TEST_F(SettingsAtExit, AFailedWriteIsStillReported)
{
    auto app = startWithAFile();
    QFile::remove(settingsPath());
    // The folder has to go completely before the blocker can take its name; it is removed after
    // start-up so that the write at exit is what meets the obstacle.
    QDir(folder()).removeRecursively();
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    std::string errors;
    EXPECT_EQ(exit(*app, errors), 1);
    EXPECT_NE(errors.find("could not save the recent-file list: cannot write"), std::string::npos) << errors;
}

}  // namespace
