/*
 * Exercises the settings file through QtSettingsStore, and the recent file list that is kept in
 * it. Write tests put values in one store, let sync() or the destructor save them, and then look
 * through a second store or at the file itself, so that the disk is judged and not the first
 * store's memory. RecentFileList reads from and writes to a store passed to it, and its ordering
 * rules are also tested without one.
 */
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace {

// GoogleTest makes a new fixture object for each test, so each starts with an empty temporary
// folder, and the settings file does not exist until a test or a store writes it.
class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("BxEdit.ini"); }
    // A failed ASSERT in here leaves only this helper; the calling test goes on. The file is
    // closed on return, so a store opened next sees the whole text.
    void writeFile(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir m_dir;
};

TEST_F(SettingsFile, IntegersTakeTheDefaultWhenAbsentOrUnparsable)
{
    // The value of huge is 2^32, which cut to 32 bits would read as 0. QSettings takes the
    // unquoted comma in list as a separator, so that value is no single number.
    writeFile(
        "[S]\nplain=42\nnegative=-7\nspaced= 12 \nword=abc\ntrailing=12abc\nhex=0x1F\nhuge=4294967296\n"
        "empty=\nlist=1, 2\nreal=1.5\n");
    const platform::QtSettingsStore store(path());
    struct Row {
        const char* name;
        int expected;
    };
    // The default 5 differs from what a lenient parse would give: 12 for trailing, 1 for real, 0
    // for word.
    const Row rows[] = {{"plain", 42}, {"negative", -7}, {"spaced", 12}, {"word", 5}, {"trailing", 5}, {"hex", 5},
                        {"huge", 5},   {"empty", 5},     {"list", 5},    {"real", 5}, {"absent", 5}};
    for (const Row& row : rows)
        EXPECT_EQ(store.readInt("S", row.name, 5), row.expected) << row.name;
    EXPECT_EQ(store.readInt("Other", "plain", 5), 5);
}

TEST_F(SettingsFile, ValuesRoundTripThroughTheFileInTheirGroups)
{
    {
        platform::QtSettingsStore store(path());
        store.writeInt("Fading", "DepthOfField", 9);
        store.writeString("Icons", "IconsPath", QString::fromUtf8("/home/b\xc3\xa9/icons"));
        ASSERT_TRUE(store.sync()) << store.errorText().toStdString();
    }
    // The raw text pins the layout on disk, which a round trip through the same class would not
    // notice.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Fading]\nDepthOfField=9")) << text.toStdString();
    const platform::QtSettingsStore again(path());
    EXPECT_EQ(again.readInt("Fading", "DepthOfField", 0), 9);
    EXPECT_EQ(again.readString("Icons", "IconsPath", ""), QString::fromUtf8("/home/b\xc3\xa9/icons"));
}

TEST_F(SettingsFile, ReadingWritesNothing)
{
    {
        platform::QtSettingsStore store(path());
        EXPECT_EQ(store.readInt("Fading", "Maximum", 100), 100);
    }
    // Looked at after the store is gone, because its destructor saves pending changes: a default
    // handed out must not count as one.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFile, AFailedWriteIsReported)
{
    // A folder that cannot be made, whoever runs the test: its parent is a file.
    writeFile("not a folder");
    platform::QtSettingsStore store(path() + "/Brellix/BxEdit.ini");
    store.writeInt("Fading", "Maximum", 50);
    EXPECT_FALSE(store.sync());
    EXPECT_TRUE(store.errorText().contains("cannot write")) << store.errorText().toStdString();
}

// A FIFO would block the read at start-up, and a save would replace a FIFO or a device with a
// file: anything but a regular file gives the defaults and is never written.
TEST_F(SettingsFile, OnlyARegularFileIsReadOrWritten)
{
    struct Case {
        QString node;
        mode_t type;
    };
    std::vector<Case> cases;
    const QString fifo = m_dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({fifo, S_IFIFO});
    const QString zero = m_dir.filePath("zero");
    // Making a device node needs a privilege that ordinary users lack, so a refusal drops this
    // case and the FIFO case still runs.
    if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        cases.push_back({zero, S_IFCHR});
    else
        std::cout << "[ INFO     ] mknod not permitted: no character device case\n";
    for (const Case& c : cases) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(c.node.toStdString() + (throughLink ? " through a link" : ""));
            QString file = c.node;
            if (throughLink) {
                file = c.node + ".link.ini";
                ASSERT_TRUE(QFile::link(c.node, file));
            }
            // Capturing starts before the thread does, since the warning is printed while the
            // store is constructed. GoogleTest allows one capture at a time, so the timeout branch
            // has to end it too.
            testing::internal::CaptureStderr();
            // The store is constructed on another thread so that a blocked open can be noticed.
            // The future from std::async waits in its destructor, so the thread must be released
            // before the test can leave.
            auto opening =
                std::async(std::launch::async, [&] { return std::make_unique<platform::QtSettingsStore>(file); });
            if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                // Opening the FIFO for writing lets a blocked reader's open return, and closing it
                // gives that reader end of file.
                QFile writer(c.node);  // let the blocked read go on
                ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
                writer.close();
                opening.wait();
                testing::internal::GetCapturedStderr();
                FAIL() << "the settings blocked on opening the file";
            }
            std::unique_ptr<platform::QtSettingsStore> store = opening.get();
            const std::string said = testing::internal::GetCapturedStderr();
            // The warning names the path the store was given, so for a link the link and not its
            // target.
            EXPECT_NE(said.find(file.toStdString() + " is not a regular file"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(store->readInt("Fading", "Maximum", 100), 100);
            store->writeInt("Fading", "Maximum", 50);
            // The change is kept in memory although it can't be saved: 50 is read back while
            // sync() fails.
            EXPECT_EQ(store->readInt("Fading", "Maximum", 100), 50);
            EXPECT_FALSE(store->sync());
            EXPECT_TRUE(store->errorText().contains("is not a regular file")) << store->errorText().toStdString();
            store.reset();  // nothing is written at the end either
            struct stat status {};
            // lstat does not follow links, so this sees the node itself; a save that replaced it
            // would show up as a regular file.
            ASSERT_EQ(::lstat(QFile::encodeName(c.node).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & S_IFMT, c.type);
            if (throughLink) {
                EXPECT_TRUE(QFileInfo(file).isSymLink());
            }
        }
    }
    // QSettings locks a save with a file of this name beside the settings.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("fifo.lock")));
}

// Changes kept until the end are written then, as QSettings writes them.
TEST_F(SettingsFile, ChangesNotSyncedAreWrittenAtTheEnd)
{
    {
        platform::QtSettingsStore store(path());
        store.writeInt("Fading", "Maximum", 50);
    }
    EXPECT_EQ(platform::QtSettingsStore(path()).readInt("Fading", "Maximum", 0), 50);
}

TEST_F(SettingsFile, RecentFilesKeepTheirOrderAndSkipGaps)
{
    // QSettings writes the spaces of a group name as %20. The empty File2 is skipped and File4
    // repeats File1, so two paths remain.
    writeFile("[Recent%20File%20List]\nFile1=/a/one.bxx\nFile2=\nFile3=/b/two.bx\nFile4=/a/one.bxx\n");
    platform::QtSettingsStore store(path());
    platform::RecentFileList list(8);
    list.read(store);
    EXPECT_EQ(list.paths(), QStringList({"/a/one.bxx", "/b/two.bx"}));
    // Entries dropped while reading do not mark the list as changed.
    EXPECT_FALSE(list.changedSinceRead());
    list.add("/c/three.xml");
    EXPECT_TRUE(list.changedSinceRead());
    list.write(store);
    ASSERT_TRUE(store.sync());
    platform::RecentFileList reread(8);
    reread.read(platform::QtSettingsStore(path()));
    EXPECT_EQ(reread.paths(), QStringList({"/c/three.xml", "/a/one.bxx", "/b/two.bx"}));
    // The list now fills File1 to File3, so write must also remove the old File4, or it would
    // return at the next read.
    EXPECT_FALSE(platform::QtSettingsStore(path()).value("Recent File List", "File4").has_value());
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesUpToItsCapacity)
{
    platform::RecentFileList list(8);
    for (int i = 1; i <= 10; ++i)
        list.add(QStringLiteral("/g/%1.bxx").arg(i));
    // Ten paths into eight places: 10 down to 3 stay, and 1 and 2 fall off the end.
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list.path(0), "/g/10.bxx");
    EXPECT_EQ(list.path(7), "/g/3.bxx");
    // A path already listed moves to the front, so nothing is pushed out.
    list.add("/g/5.bxx");
    EXPECT_EQ(list.size(), 8);
    EXPECT_EQ(list.path(0), "/g/5.bxx");
    EXPECT_EQ(list.path(1), "/g/10.bxx");
    EXPECT_EQ(list.paths().count("/g/5.bxx"), 1);
    list.add("relative.bxx");
    EXPECT_EQ(list.path(0), QDir::current().absoluteFilePath("relative.bxx"));
    list.remove(0);
    // An index past the end is ignored.
    list.remove(99);
    EXPECT_EQ(list.path(0), "/g/5.bxx");
}

TEST(RecentFileList, MenuTextsNumberTheFileNames)
{
    platform::RecentFileList list(8);
    // Added first, so it ends up second. A single & marks the shortcut key in a Qt menu text, so
    // one in a file name is doubled.
    list.add("/g/b & c.bxx");
    list.add("/g/a.bxx");
    EXPECT_EQ(list.menuText(0), "&1 a.bxx");
    EXPECT_EQ(list.menuText(1), "&2 b && c.bxx");
}

}  // namespace
