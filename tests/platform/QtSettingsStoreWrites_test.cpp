// Each write of the settings file is judged by itself: QSettings keeps the first error of its life.
#include "platform/framework/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsWrites : public ::testing::Test {
protected:
    QString folder() const { return m_dir.filePath("Brellix"); }
    QString path() const { return folder() + "/BxEdit.ini"; }
    // The folder of the file as a plain file: nothing can be written beneath it, whoever runs the test.
    void blockTheFolder() const
    {
        QDir(folder()).removeRecursively();
        QFile blocker(folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    void mendTheFolder() const
    {
        ASSERT_TRUE(QFile::remove(folder()));
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void writeFile(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int storedInFile(const char* name) const { return platform::QtSettingsStore(path()).readInt("S", name, -1); }

    QTemporaryDir m_dir;
};

TEST_F(SettingsWrites, AWriteAfterAFailureIsJudgedByItself)
{
    blockTheFolder();
    platform::QtSettingsStore store(path());
    store.writeInt("S", "first", 1);
    ASSERT_FALSE(store.sync());
    EXPECT_TRUE(store.errorText().contains("cannot write")) << store.errorText().toStdString();

    mendTheFolder();
    store.writeInt("S", "second", 2);
    EXPECT_TRUE(store.sync()) << store.errorText().toStdString();
    EXPECT_TRUE(store.errorText().isEmpty()) << store.errorText().toStdString();
    EXPECT_EQ(storedInFile("first"), 1);
    EXPECT_EQ(storedInFile("second"), 2);

    blockTheFolder();
    store.writeInt("S", "third", 3);
    EXPECT_FALSE(store.sync());
    EXPECT_TRUE(store.errorText().contains("cannot write")) << store.errorText().toStdString();
    EXPECT_EQ(store.readInt("S", "third", -1), 3);
}

TEST_F(SettingsWrites, AWriteThatReplacesADamagedFileSucceeds)
{
    QByteArray noise;
    for (int i = 0; i < 512; ++i)
        noise.append(char((i * 73 + 11) % 256));
    const struct {
        const char* name;
        QByteArray bytes;
        int kept;  // the value of S/old read back, -1 when the file held none
    } files[] = {
        {"random bytes", noise, -1},
        {"BOM and CR LF", "\xEF\xBB\xBF[S]\r\nold=7\r\n[Recent%20File%20List]\r\nFile1=/g/a.bxx\r\n", 7},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        writeFile(file.bytes);
        platform::QtSettingsStore store(path());
        store.writeInt("S", "new", 5);
        EXPECT_TRUE(store.sync()) << store.errorText().toStdString();
        EXPECT_TRUE(store.errorText().isEmpty()) << store.errorText().toStdString();
        EXPECT_EQ(storedInFile("new"), 5);
        EXPECT_EQ(storedInFile("old"), file.kept);
        // And again, on the file it wrote.
        store.writeInt("S", "new", 6);
        EXPECT_TRUE(store.sync());
        EXPECT_EQ(storedInFile("new"), 6);
    }
}

}  // namespace
