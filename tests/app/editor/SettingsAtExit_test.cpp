// The recent-file list at exit: the exit status and the standard error stream tell the outcome of
// that write alone, after an earlier failed write or over a damaged settings file.
#include "app/dialogs/COptionsDlg.h"
#include "app/editor/EditorClasses.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/PropertyGridRow.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/EditorFixture.h"
#include "tests/app/ScriptedApp.h"
#include "tests/app/WidgetTestApp.h"
#include "tests/support/SettingsFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Opens the other end of a FIFO whenever the test has not finished within a while, so that
// whatever blocks on the FIFO goes on and the test fails instead of hanging.
class FifoGuard {
public:
    explicit FifoGuard(const QString& fifo)
        : m_fifo(QFile::encodeName(fifo).toStdString()),
          m_oldPipeSignal(std::signal(SIGPIPE, SIG_IGN))
    {
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoGuard() { stop(); }
    // Ends the watch; true when something had blocked on the FIFO.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
            std::signal(SIGPIPE, m_oldPipeSignal);
        }
        return m_opened;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_stopped; })) {
            m_opened = true;
            const int end = ::open(m_fifo.c_str(), O_RDWR | O_NONBLOCK);
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (end >= 0)
                ::close(end);
            lock.lock();
        }
    }

    std::string m_fifo;
    void (*m_oldPipeSignal)(int);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_opened = false;
    std::thread m_thread;
};

// The settings file is checked again at every write: one that became a FIFO during the session is
// refused by the options' OK and by the exit, with the reason, instead of being read (which blocks)
// or replaced.
TEST_F(SettingsAtExit, AFileThatBecameAFifoIsRefusedWithoutBlocking)
{
    m_settings.write("[Fading]\nMaximum=40\n");
    auto app = startWithAFile();
    ASSERT_TRUE(QFile::remove(m_settings.path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_settings.path()).constData(), 0600), 0);
    FifoGuard guard(m_settings.path());
    platform::ScriptedMessageBox messages;
    {
        COptionsDlg dialog(app.get(), &messages);
        dialog.OnInitDialog();
        ASSERT_TRUE(dialog.m_rows[6]->setFromText("42"));
        dialog.OnBnClickedOk();
    }
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().empty() ? QString() : messages.shown()[0].text,
              "Failed to save the settings: the file " + m_settings.path() + " is not a regular file");
    std::string errors;
    EXPECT_EQ(exit(*app, errors), 1);
    EXPECT_NE(errors.find(m_settings.path().toStdString() + " is not a regular file"), std::string::npos) << errors;
    app.reset();
    EXPECT_FALSE(guard.stop()) << "the settings blocked on the FIFO";
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(m_settings.path()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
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
