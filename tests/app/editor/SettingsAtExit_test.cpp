// The recent-file list at exit: the exit status and the standard error stream tell the outcome of
// that write alone, after an earlier failed write or over a damaged settings file.
#include "app/editor/EditorClasses.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"

#include "tests/app/EditorFixture.h"
#include "tests/app/ScriptedApp.h"
#include "tests/app/WidgetTestApp.h"
#include "tests/support/SettingsFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class SettingsAtExit : public ::testing::Test {
protected:
    SettingsAtExit() { ensureWidgetApplication(); }

    // The editor started with a file of its own, so that the recent-file list changes.
    std::unique_ptr<CBxEditApp> startWithAFile()
    {
        auto app = makeScriptedApp(m_settings.path());
        UseEditorClasses(*app);
        QFile graph(graphPath());
        EXPECT_TRUE(graph.open(QIODevice::WriteOnly));
        EXPECT_EQ(graph.write(kTextGraph), kTextGraph.size());
        graph.close();
        platform::CommandLineInfo line;
        line.action = platform::CommandLineInfo::Action::FileOpen;
        line.fileName = graphPath();
        EXPECT_TRUE(app->InitInstance(line));
        return app;
    }
    QString graphPath() const { return m_settings.beside("g.bx"); }
    // The exit status, with what the exit wrote on the standard error stream.
    static int exit(CBxEditApp& app, std::string& errors)
    {
        testing::internal::CaptureStderr();
        const int status = app.ExitInstance();
        errors = testing::internal::GetCapturedStderr();
        return status;
    }
    QStringList recentFiles() const
    {
        platform::RecentFileList list(8);
        list.read(platform::QtSettingsStore(m_settings.path()));
        return list.paths();
    }

    SettingsFolder m_settings;
};

TEST_F(SettingsAtExit, AWriteAfterAFailedOneSucceeds)
{
    m_settings.block();
    auto app = startWithAFile();
    EXPECT_THROW(app->SaveSettings(), std::runtime_error);
    m_settings.mend();
    std::string errors;
    EXPECT_EQ(exit(*app, errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(recentFiles(), QStringList{graphPath()});
}

TEST_F(SettingsAtExit, ADamagedSettingsFileIsReplaced)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"random bytes", SettingsFolder::randomBytes()},
        {"BOM and CR LF",
         SettingsFolder::windowsText("[Fading]\nMaximum=40\n[Recent%20File%20List]\nFile1=/g/old.bxx\n")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        m_settings.write(file.bytes);
        auto app = startWithAFile();
        std::string errors;
        EXPECT_EQ(exit(*app, errors), 0);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(recentFiles().value(0), graphPath());
    }
}

TEST_F(SettingsAtExit, AFailedWriteIsStillReported)
{
    auto app = startWithAFile();
    m_settings.block();
    std::string errors;
    EXPECT_EQ(exit(*app, errors), 1);
    EXPECT_NE(errors.find("could not save the recent-file list: cannot write"), std::string::npos) << errors;
}

}  // namespace
