// Each write of the settings file is judged by itself: QSettings keeps the first error of its life.
#include "platform/framework/QtSettingsStore.h"

#include "tests/support/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class SettingsWrites : public ::testing::Test {
protected:
    int storedInFile(const char* name) const
    {
        return platform::QtSettingsStore(m_settings.path()).readInt("S", name, -1);
    }

    SettingsFolder m_settings;
};

TEST_F(SettingsWrites, AWriteAfterAFailureIsJudgedByItself)
{
    m_settings.block();
    platform::QtSettingsStore store(m_settings.path());
    store.writeInt("S", "first", 1);
    ASSERT_FALSE(store.sync());
    EXPECT_TRUE(store.errorText().contains("cannot write")) << store.errorText().toStdString();

    m_settings.mend();
    store.writeInt("S", "second", 2);
    EXPECT_TRUE(store.sync()) << store.errorText().toStdString();
    EXPECT_TRUE(store.errorText().isEmpty()) << store.errorText().toStdString();
    EXPECT_EQ(storedInFile("first"), 1);
    EXPECT_EQ(storedInFile("second"), 2);

    m_settings.block();
    store.writeInt("S", "third", 3);
    EXPECT_FALSE(store.sync());
    EXPECT_TRUE(store.errorText().contains("cannot write")) << store.errorText().toStdString();
    EXPECT_EQ(store.readInt("S", "third", -1), 3);
}

TEST_F(SettingsWrites, AWriteThatReplacesADamagedFileSucceeds)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int kept;  // the value of S/old read back, -1 when the file held none
    } files[] = {
        {"random bytes", SettingsFolder::randomBytes(), -1},
        {"BOM and CR LF", SettingsFolder::windowsText("[S]\nold=7\n[Recent%20File%20List]\nFile1=/g/a.bxx\n"), 7},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        m_settings.write(file.bytes);
        platform::QtSettingsStore store(m_settings.path());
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

// A write of the settings file leaves the files beside it alone: the user's backups and notes, and
// files of the shapes that temporary files of a save take.
TEST_F(SettingsWrites, AWriteKeepsTheFilesBesideTheSettingsFile)
{
    const QStringList beside = {".BxEdit.ini.backup", ".BxEdit.ini.Before", ".BxEdit.ini.old123",
                                ".BxEdit.ini.Ab12Cd", ".BxEdit.ini.bxsave-Ab12Cd", "BxEdit.ini.Ab12Cd",
                                "BxEdit.ini.bak", "BxEdit.ini~", "other/BxEdit.ini"};
    m_settings.write("[S]\nold=7\n");
    ASSERT_TRUE(QDir(m_settings.folder()).mkpath("other"));
    for (const QString& name : beside) {
        QFile file(m_settings.folder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("the user's");
    }
    for (int round = 0; round < 2; ++round) {
        platform::QtSettingsStore store(m_settings.path());
        store.writeInt("S", "new", round);
        ASSERT_TRUE(store.sync()) << store.errorText().toStdString();
    }
    for (const QString& name : beside)
        EXPECT_TRUE(QFile::exists(m_settings.folder() + '/' + name)) << name.toStdString();
    EXPECT_EQ(storedInFile("old"), 7);
    EXPECT_EQ(storedInFile("new"), 1);
}

}  // namespace
