// Atomic saving, whole-file reading and the XML limits checked before parsing.
#include "bx/model/files/AtomicFile.h"
#include "bx/model/support/Random.h"
#include "bx/model/values/String.h"
#include "bx/model/files/XmlLimits.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/model/files/SpaceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <tinyxml.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exercises saving, reading and checking of files against a real temporary folder, with a fault
// hook that makes a chosen step of a save fail or tells when it is reached. After each save the
// tests look at three things: the contents, the kind of file left at the name, and the entries of
// the folder, where a forgotten temporary file would show. SaveNeighbours extends the fixture with
// files of the user beside the document, to tell leftovers of killed saves from everything else.
// The last part needs no folder: it feeds strings to the XML check and compares its nesting count
// with the tree TinyXML builds.
class TempFolder : public ::testing::Test {
protected:
    // Hooks set by the tests capture locals by reference, and those are gone once the test body
    // ends. Clearing the hook here keeps a later save from calling into them.
    void TearDown() override { bx::setFileFaultHook({}); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // A file that can't be opened reads as empty, so a comparison with non-empty text also proves
    // that the file exists.
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Counts hidden names too, so a temporary file that starts with a dot is seen. Subfolders
    // count as one entry and are not entered.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

    bxtest::TemporaryFolder temporary_{"bx-space-io"};
    // Taken from temporary_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& folder_ = temporary_.path();
};

using AtomicFileTest = TempFolder;

TEST_F(AtomicFileTest, WritesANewFileWithTheUmaskPermissions)
{
    const std::string file = path("new.bx");
    bx::writeFileAtomically(file, "abc\n");
    EXPECT_EQ(contents(file), "abc\n");
    // The mask can only be read by setting another one, so it is set to 0 and put back at once. A
    // mask of 022 gives 0666 & ~022 = 0644 below.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    const std::string file = path("old.bx");
    bx::writeFileAtomically(file, "old contents");
    // Differs from the 0644 that a new file gets under the common mask 022, so the check below
    // tells kept permissions from fresh ones.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    bx::writeFileAtomically(file, "new");
    EXPECT_EQ(contents(file), "new");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, AFolderThatDoesNotExistIsAnOpenError)
{
    EXPECT_THROW(bx::writeFileAtomically(path("missing/x.bx"), "abc"), bx::FileOpenError);
}

TEST_F(AtomicFileTest, AFolderAsTargetIsAnOpenErrorAndStaysAsItWas)
{
    const std::string folder = path("folder.bx");
    fs::create_directory(folder);
    EXPECT_THROW(bx::writeFileAtomically(folder, "abc"), bx::FileOpenError);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AFileWithoutWritePermissionIsAnOpenErrorAndStaysAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    const std::string locked = path("locked.bx");
    bx::writeFileAtomically(locked, "previous");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    // A rename needs write permission on the folder, not on the file it replaces, so it would
    // succeed here. The refusal must come from the save looking at the target itself.
    EXPECT_THROW(bx::writeFileAtomically(locked, "new"), bx::FileOpenError);
    EXPECT_EQ(contents(locked), "previous");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ASymbolicLinkIsFollowedAndKept)
{
    fs::create_directory(path("real"));
    const std::string target = path("real/doc.bx");
    bx::writeFileAtomically(target, "old");
    const std::string link = path("link.bx");
    fs::create_symlink("real/doc.bx", link);  // relative to the link's folder
    bx::writeFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
    // The folder of the target holds one entry, so no temporary file stays beside the target
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("real")), {}), 1);
}

// A save through a link whose target does not exist yet creates the target and keeps the link.
TEST_F(AtomicFileTest, ADanglingSymbolicLinkWritesItsTarget)
{
    fs::create_directory(path("real"));
    struct Case {
        const char* link;
        std::string target;   // as the link gives it
        std::string written;  // the file that must hold the data
    };
    const Case cases[] = {
        {"relative.bx", "real/relative.bx", path("real/relative.bx")},
        {"absolute.bx", path("real/absolute.bx"), path("real/absolute.bx")},
        {"chain.bx", "relative-again.bx", path("real/second.bx")},
    };
    // The middle link of the chain case: chain.bx leads to relative-again.bx, which leads to
    // real/second.bx. Neither link may be replaced by a file, hence the extra check after the
    // loop.
    fs::create_symlink("real/second.bx", path("relative-again.bx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = path(c.link);
        fs::create_symlink(c.target, link);
        bx::writeFileAtomically(link, "new");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(contents(c.written), "new");
    }
    EXPECT_TRUE(fs::is_symlink(path("relative-again.bx")));
}

TEST_F(AtomicFileTest, AFailedStepLeavesTheOldFileAndNoTemporaryFile)
{
    struct Case {
        bx::FileStep step;
        int occurrence;  // the how-many-th call of that step fails
        const char* words;
    };
    const std::vector<Case> cases = {
        {bx::FileStep::Create, 1, "temporary file"},
        {bx::FileStep::Write, 1, "write"},
        {bx::FileStep::Write, 2, "write"},  // mid-write: the first chunk is already on disk
        {bx::FileStep::Sync, 1, "write"},
        {bx::FileStep::Close, 1, "close"},
        {bx::FileStep::Rename, 1, "replace"},
    };
    const std::string file = path("kept.bx");
    // 3 MiB and 5 bytes, large enough to need more than one write. With a single write the
    // second-write case would never fail and the save would succeed.
    const std::string big((std::size_t{3} << 20) + 5, 'x');
    for (const Case& c : cases) {
        // The hook of the case before refers to a counter that no longer exists, and the save of
        // the starting contents must not fail.
        bx::setFileFaultHook({});
        bx::writeFileAtomically(file, "previous");
        int seen = 0;
        // The counter moves only on the step of the case, as && stops before it otherwise. For the
        // second write, the first call makes it 1 and returns 0, which lets the step go on; the
        // next makes it 2 and returns ENOSPC.
        bx::setFileFaultHook([&](bx::FileStep step) { return step == c.step && ++seen == c.occurrence ? ENOSPC : 0; });
        try {
            bx::writeFileAtomically(file, big);
            ADD_FAILURE() << "no error for step " << static_cast<int>(c.step);
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.words), std::string::npos) << message;
            EXPECT_NE(message.find(file), std::string::npos) << message;
            EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
        }
        EXPECT_EQ(contents(file), "previous") << static_cast<int>(c.step);
        EXPECT_EQ(entries(), 1u) << static_cast<int>(c.step);
    }
}

// The reason of the open error that a save of `file` raises; empty when the save succeeds.
std::string openErrorReason(const std::string& file)
{
    // Only the open error is caught. Any other exception leaves this helper and fails the calling
    // test, so an empty result means that the save went through.
    try {
        bx::writeFileAtomically(file, "new");
    } catch (const bx::FileOpenError& error) {
        return error.reason();
    }
    return "";
}

bool isFileType(const std::string& file, mode_t type)
{
    // lstat looks at the name itself, so a symbolic link is reported as a link and not as what it
    // leads to. A missing name gives false.
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

TEST_F(AtomicFileTest, OpenErrorsCarryTheSystemsReason)
{
    // These are only names so far. The plain file and the folder that some of them rely on are
    // made below, before the loop.
    std::vector<std::pair<std::string, int>> cases = {
        {path("missing/x.bx"), ENOENT},
        {path("plain.bx/x.bx"), ENOTDIR},  // a file where a folder should be
        {path(std::string(300, 'n') + ".bx"), ENAMETOOLONG},
        {path("folder"), EISDIR},
    };
    bx::writeFileAtomically(path("plain.bx"), "plain");
    fs::create_directory(path("folder"));
    if (::geteuid() != 0) {
        fs::create_directory(path("locked"));
        // Mode 0500 lets the folder be entered and listed but nothing be created in it. The
        // super-user is not bound by that, so the case is left out for it.
        ASSERT_EQ(::chmod(path("locked").c_str(), 0500), 0);
        cases.emplace_back(path("locked/x.bx"), EACCES);
    }
    for (const auto& [file, error] : cases)
        EXPECT_EQ(openErrorReason(file), std::strerror(error)) << file;
    // A name just within the limit is written, although its temporary sibling's would not be.
    const std::string longest = path(std::string(252, 'n') + ".bx");
    // 252 letters and ".bx" make 255 bytes, the usual limit of a name on Linux. The 303 bytes of
    // the case above exceed it.
    EXPECT_EQ(openErrorReason(longest), "");
    EXPECT_EQ(contents(longest), "new");
}

// A save through a link would rename its temporary file over whatever the link ends at: a device,
// a FIFO or a socket is refused and stays as it was.
TEST_F(AtomicFileTest, OnlyARegularFileOrANewNameIsWritten)
{
    struct Case {
        std::string target;
        mode_t type;
    };
    std::vector<Case> cases;
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    cases.push_back({path("fifo"), S_IFIFO});
    // Making a device needs privileges that an ordinary user lacks, so this case is added only
    // where the call succeeds. The FIFO case runs in any event.
    if (::mknod(path("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        cases.push_back({path("zero"), S_IFCHR});
    else
        std::cout << "[ INFO     ] mknod not permitted: no character device case\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string link = c.target + ".link.bx";
        // The link holds just the file name, which is resolved from the link's own folder.
        fs::create_symlink(fs::path(c.target).filename(), link);
        const std::size_t before = entries();
        // Both ways in must give the same reason, which names the file the link ends at and not
        // the link.
        for (const std::string& file : {c.target, link})
            EXPECT_EQ(openErrorReason(file), c.target + " is not a regular file");
        EXPECT_TRUE(isFileType(c.target, c.type));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(AtomicFileTest, ALoopOfSymbolicLinksIsRefusedAndStaysAsItWas)
{
    fs::create_symlink("b.bx", path("a.bx"));
    fs::create_symlink("a.bx", path("b.bx"));
    // a.bx leads to b.bx and back, so following the links never reaches a file. The count of 2
    // below shows that the refused save added nothing.
    EXPECT_EQ(openErrorReason(path("a.bx")), std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(path("a.bx")));
    EXPECT_TRUE(fs::is_symlink(path("b.bx")));
    EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicFileTest, ReplacingAFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a file to another user";
    const std::string file = path("owned.bx");
    bx::writeFileAtomically(file, "old");
    // The numbers need not belong to known users, as chown takes them as they are. They differ
    // from each other so that a mix-up of owner and group would show.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    bx::writeFileAtomically(file, "new");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The rename puts a new file in place of the old one, and a file made by the super-user would
    // be owned by it. The save has to hand the old owner and group on.
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(contents(file), "new");
}

// The user's own files beside a document, none of them left by a save: backups and notes, a
// file of the shape of an older temporary name, and one of the temporary shape made by hand.
const std::vector<std::string> usersFiles = {".doc.bx.backup", ".doc.bx.Before", ".doc.bx.old123", ".doc.bx.Ab12Cd",
                                             ".doc.bx.000000", "doc.bx.Ab12Cd", "doc.bx~"};
const std::string handMadeTemporaryShape = ".doc.bx.bxsave-Ab12Cd";
// Six letters or digits follow this prefix in a temporary name. The cases below keep a name with
// seven characters after it and one with a dash among the six.
const std::string temporaryPrefix = ".doc.bx.bxsave-";

void markUnfinished(const std::string& file)
{
    // Flags of 0 set the attribute whether or not it is there already. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(::setxattr(file.c_str(), bx::unfinishedSaveAttribute, "1", 1, 0), 0) << std::strerror(errno);
}

// Whether the file system of `folder` keeps extended attributes, which mark unfinished saves.
bool keepsAttributes(const fs::path& folder)
{
    const std::string probe = (folder / "attribute-probe").string();
    std::ofstream(probe) << "x";
    // Support depends on the file system and how it is mounted, so it is tried on a real file. The
    // probe is removed afterwards to keep it out of the folder's entries.
    const bool kept = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    fs::remove(probe);
    return kept;
}

bool offersUnnamedFiles(const fs::path& folder)
{
    // O_TMPFILE takes a folder and opens a file in it that has no name, so nothing is left once it
    // is closed. Any error counts as not offered.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

class SaveNeighbours : public TempFolder {
protected:
    void SetUp() override
    {
        for (const std::string& name : usersFiles)
            bx::writeFileAtomically(path(name), "the user's " + name);
        // Without attributes a save can't tell a hand-made file of the temporary shape from a
        // leftover and goes by the name. Such a file is then neither made nor expected to stay.
        if (keepsAttributes(folder_))
            kept_.push_back(handMadeTemporaryShape);
        else
            std::cout << "[ INFO     ] no extended attributes here: a file of the temporary shape is taken by its name\n";
        // True only when the hand-made name was added just above. A finished save must leave no
        // unfinished mark on this file, or the next save of doc.bx would remove it.
        if (kept_.size() > usersFiles.size())
            bx::writeFileAtomically(path(handMadeTemporaryShape), "the user's own");
    }
    void expectUsersFilesKept() const
    {
        for (const std::string& name : kept_)
            EXPECT_TRUE(fs::exists(path(name))) << name;
    }
    std::vector<std::string> temporaries() const
    {
        // The hand-made file has the same prefix, so it is left out and the result holds only what
        // saves have left.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, temporaryPrefix.size(), temporaryPrefix) == 0 && name != handMadeTemporaryShape)
                found.push_back(name);
        }
        return found;
    }

    // A copy for each test, because SetUp adds to it and the test of both file forms rewrites it.
    std::vector<std::string> kept_ = usersFiles;
};

// A save removes what a killed save of the same name left (a regular file of this user, of the
// temporary name, marked unfinished, that no running save holds) and nothing else.
TEST_F(SaveNeighbours, ASaveRemovesOnlyTheLeftoversOfItsOwnKilledSaves)
{
    if (!keepsAttributes(folder_))
        GTEST_SKIP() << "no extended attributes on this file system";
    struct Case {
        std::string name;
        std::function<void(const std::string& file)> make;
        bool removed;
    };
    // Stands for the file of a killed save. The mark comes after the complete save, since it is
    // what makes the file look unfinished.
    const auto marked = [this](const std::string& file) {
        bx::writeFileAtomically(file, std::string(1000, 'x'));
        markUnfinished(file);
    };
    // Filled in by the Held01 case and closed only after the save of doc.bx. Closing it earlier
    // would drop the lock, and the file would become an ordinary leftover.
    int held = -1;
    std::vector<Case> cases = {
        {temporaryPrefix + "Left01", marked, true},
        {temporaryPrefix + "000000", marked, true},
        {temporaryPrefix + "Held01",
         [&](const std::string& file) {
             marked(file);
             held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
             // A flock belongs to one opening of the file, so it stands in the way of a second
             // opening even within this process. That is enough to play a save that is still
             // running.
             ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
         },
         false},
        {temporaryPrefix + "Link01",
         [&](const std::string& file) {
             marked(file);
             // The second name raises the link count to 2. The file must stay although its name
             // and mark are those of a leftover.
             fs::create_hard_link(file, path("another name.bx"));
         },
         false},
        {temporaryPrefix + "Dir001",
         [](const std::string& file) {
             fs::create_directory(file);
             // The directory carries both the name and the mark, so only its being no regular file
             // can keep it.
             markUnfinished(file);
         },
         false},
        {temporaryPrefix + "Ab12Cd7", marked, false},
        {temporaryPrefix + "Ab-2Cd", marked, false},
        {".other.bx.bxsave-Ab12Cd", marked, false},
        {"doc.bx.bxsave-Ab12Cd", marked, false},
    };
    // The super-user could delete a file of another user, so this one stays only if the save
    // compares owners.
    if (::geteuid() == 0)
        cases.push_back({temporaryPrefix + "Other1",
                         [&](const std::string& file) {
                             marked(file);
                             ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
                         },
                         false});
    // Making one leftover does not remove another. Each is saved under its own full name, and a
    // save looks only for temporary names built from its own target.
    for (const Case& c : cases)
        c.make(path(c.name));
    // The single save under test: it meets all the cases at once, each of them decided by itself.
    bx::writeFileAtomically(path("doc.bx"), "new");
    ::close(held);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(path(c.name)), !c.removed) << c.name;
    expectUsersFilesKept();
    EXPECT_EQ(contents(path("doc.bx")), "new");
}

// A save killed midway keeps the old contents and leaves nothing that the next save of that name
// does not remove: an unnamed file leaves nothing at all; a named one (a file system without
// unnamed files), or one killed between its name and the rename, leaves its temporary file.
TEST_F(SaveNeighbours, ASaveKilledMidwayLeavesNothingThatTheNextSaveKeeps)
{
    struct Case {
        const char* what;
        bx::FileStep killedAt;
        bool named;  // as on a file system without unnamed files
    };
    const Case cases[] = {
        {"killed while it writes", bx::FileStep::Write, false},
        {"killed while it writes a named file", bx::FileStep::Write, true},
        {"killed before the rename", bx::FileStep::Rename, false},
        {"killed before the rename of a named file", bx::FileStep::Rename, true},
    };
    const std::string file = path("doc.bx");
    const std::string big((std::size_t{3} << 20) + 5, 'x');
    // Asked of the folder itself, since the number of leftovers expected below depends on its file
    // system.
    const bool unnamedFiles = offersUnnamedFiles(folder_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bx::writeFileAtomically(file, "previous");
        const bool reached = bxtest::killWhenReached([&](const std::function<void()>& reached) {
            bx::setFileFaultHook([&](bx::FileStep step) {
                // Refusing the unnamed file makes the save fall back to a named one, which plays a
                // file system without unnamed files on any machine.
                if (step == bx::FileStep::Unnamed && c.named)
                    return EOPNOTSUPP;
                if (step == c.killedAt)
                    reached();
                return 0;
            });
            bx::writeFileAtomically(file, big);
        });
        // If the step was never reached the save was not interrupted, and the checks that follow
        // would say nothing about a killed one.
        ASSERT_TRUE(reached);
        EXPECT_EQ(contents(file), "previous");
        // An unnamed file vanishes with its process, so a kill during the write leaves 0. By the
        // rename it has been given a name, which leaves 1. A named file leaves 1 at either step.
        const bool leftover = c.named || !unnamedFiles || c.killedAt == bx::FileStep::Rename;
        EXPECT_EQ(temporaries().size(), leftover ? 1u : 0u);
        // This save has two jobs: it replaces the old contents and clears the leftover. The next
        // case therefore starts from a folder without temporaries.
        bx::writeFileAtomically(file, "new");
        EXPECT_EQ(contents(file), "new");
        EXPECT_TRUE(temporaries().empty());
        expectUsersFilesKept();
    }
}

// Where unnamed files are refused, the save writes a named temporary file and replaces the target
// as before; any other error of the unnamed file fails the save.
TEST_F(SaveNeighbours, WithoutUnnamedFilesANamedTemporaryFileIsUsed)
{
    const std::string file = path("doc.bx");
    bx::writeFileAtomically(file, "previous");
    // The answers that mean "not supported here": EOPNOTSUPP comes from a file system without
    // unnamed files, EISDIR from a kernel that does not know the flag.
    for (const int refusal : {EOPNOTSUPP, EISDIR, EINVAL}) {
        SCOPED_TRACE(std::strerror(refusal));
        bool wrote = false;
        bx::setFileFaultHook([&](bx::FileStep step) {
            if (step == bx::FileStep::Unnamed)
                return refusal;
            // Looks at the folder at the first write only, when the named file must already exist.
            // The flag also proves after the save that this check did run.
            if (step == bx::FileStep::Write && !wrote) {
                wrote = true;
                EXPECT_EQ(temporaries().size(), 1u);
            }
            return 0;
        });
        bx::writeFileAtomically(file, "new");
        EXPECT_TRUE(wrote);
        EXPECT_EQ(contents(file), "new");
        EXPECT_TRUE(temporaries().empty());
    }
    // EACCES does not mean that unnamed files are unsupported, so the save must report it and not
    // try a named file.
    bx::setFileFaultHook([](bx::FileStep step) { return step == bx::FileStep::Unnamed ? EACCES : 0; });
    try {
        bx::writeFileAtomically(file, "other");
        ADD_FAILURE() << "no error";
    } catch (const bx::FileOpenError& error) {
        EXPECT_EQ(error.reason(), std::strerror(EACCES));
    }
    EXPECT_EQ(contents(file), "new");
    EXPECT_TRUE(temporaries().empty());
    expectUsersFilesKept();
}

// The saves of both file forms go the same way: the user's files beside the document stay.
TEST_F(SaveNeighbours, SavesOfBothFormsKeepTheUsersFiles)
{
    spacetest::Document document;
    document.vertex.add(bx::Name());
    document.space->vertexFactory.createVertex();
    for (const char* name : {"doc.bx", "doc.bxx"}) {
        SCOPED_TRACE(name);
        // Starts again from the plain list, because the round before has renamed its entries.
        kept_ = usersFiles;
        // Each of the names contains "doc.bx", so find always succeeds, and 6 is its length. In
        // the second round ".doc.bx.backup" becomes ".doc.bxx.backup".
        for (std::string& user : kept_)
            user.replace(user.find("doc.bx"), 6, name);
        if (keepsAttributes(folder_))
            kept_.push_back("." + std::string(name) + ".bxsave-Ab12Cd");
        for (const std::string& user : kept_)
            bx::writeFileAtomically(path(user), "the user's");
        if (std::string(name) == "doc.bx")
            document.space->saveText(path(name), nullptr);
        else
            document.space->saveXml(path(name), nullptr);
        expectUsersFilesKept();
        EXPECT_TRUE(fs::exists(path(name)));
    }
}

using ReadWholeFileTest = TempFolder;

TEST_F(ReadWholeFileTest, ReadsBytesAsTheyAreAndRefusesWhatIsTooLarge)
{
    const std::string file = path("data.bx");
    // The length is given because the text contains a zero byte. Without it the string would end
    // after the first four bytes.
    const std::string bytes("a\r\nb\0c", 6);
    bx::writeFileAtomically(file, bytes);
    // The limit is inclusive: 6 bytes pass a limit of 6 and are refused at 5.
    EXPECT_EQ(bx::readWholeFile(file, 6), bytes);
    EXPECT_THROW(bx::readWholeFile(file, 5), std::runtime_error);
    EXPECT_THROW(bx::readWholeFile(path("none.bx"), 100), bx::FileOpenError);
    EXPECT_THROW(bx::readWholeFile(folder_.string(), 100), bx::FileOpenError);
    // Only regular files: a FIFO is refused without waiting for a writer, a device without reading.
    const std::string fifo = path("fifo.bxx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = path("zero.bxx");
    // The check must go by what the link ends at. A read of this device never comes to an end.
    fs::create_symlink("/dev/zero", zero);
    for (const std::string& special : {fifo, zero}) {
        EXPECT_THROW(bx::readWholeFile(special, 100), bx::FileOpenError) << special;
        EXPECT_THROW(bx::checkRegularFile(special), bx::FileOpenError) << special;
    }
    EXPECT_NO_THROW(bx::checkRegularFile(file));
    // `admit` sees the size before anything is read and may refuse it.
    std::uint64_t seen = 0;
    EXPECT_EQ(bx::readWholeFile(file, 100, [&](std::uint64_t size) { seen = size; }), bytes);
    EXPECT_EQ(seen, 6u);
    // An exception from the callback reaches the caller and stops the read.
    EXPECT_THROW(bx::readWholeFile(file, 100, [](std::uint64_t) { throw std::runtime_error("no"); }),
                 std::runtime_error);
}

TEST(NormaliseLineEnds, TurnsEveryCarriageReturnIntoOneLineFeed)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"a\nb", "a\nb"}, {"a\r\nb\r\n", "a\nb\n"}, {"a\rb", "a\nb"}, {"\r\r\n\n", "\n\n\n"}, {"\r", "\n"},
    };
    // Taken by value, since the function changes the text in place and the table is const. In
    // "\r\r\n\n" the first return, the pair and the last feed each give one line feed.
    for (auto [input, expected] : cases) {
        bx::normaliseLineEnds(input);
        EXPECT_EQ(input, expected);
    }
}

std::string repeat(const std::string& part, std::size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

TEST(XmlLimits, AcceptsOrdinaryDocuments)
{
    // Long but shallow texts. Tags in a comment, a CDATA section or a declaration open nothing,
    // and siblings add no depth. Counting any of these as nesting would give 1000 levels or more,
    // while the next test has 300 refused.
    const std::vector<std::string> cases = {
        "",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<?brellix version='1.0.0'?>\n"
        "<!-- notice -->\n<Space><VertexFactory Count=\"1\"><Vertex Id=\"0\" IsGraph=\"0\" PropertyCount=\"1\">"
        "<Name>a &amp; b</Name></Vertex></VertexFactory></Space>\n",
        "<r>" + repeat("<v a=\"1\" b='2'/>", 100000) + "</r>",
        "<r><!-- " + repeat("<a>", 1000) + " --></r>",
        "<r><![CDATA[" + repeat("<a>", 1000) + "]]></r>",
        "<r><!DOCTYPE " + repeat("<a", 1000) + "></r>",
        "<r>" + repeat("<a>x</a>", 1000) + "</r>",
        "<r>\xc3\xa9t\xc3\xa9</r>",
    };
    for (const std::string& text : cases)
        EXPECT_NO_THROW(bx::checkXmlLimits(text)) << text.substr(0, 80);
}

TEST(XmlLimits, RefusesDeepNestingHoweverItIsDisguised)
{
    const std::size_t deep = 100000;
    // TinyXML parses nested elements by recursion, so depth has to be refused before it sees the
    // text. Closing tags at the end do not help, as the greatest depth counts, and those inside
    // comments or CDATA must not lower the count. The rows of 300 show that the default limit lies
    // below that.
    const std::vector<std::string> cases = {
        repeat("<a>", deep),
        repeat("<a>", deep) + repeat("</a>", deep),
        repeat("<a x=\"/>\">", deep),  // "/>" inside a value closes nothing
        repeat("<a x='</a>'>", deep),  // nor does "</a>"
        "<r><!--</r></r></r>-->" + repeat("<a>", deep),
        "<r><![CDATA[</r></r>]]>" + repeat("<a>", deep),
        repeat("<a><!-- c --><?pi?>text", deep),
        repeat("<a >", 300),
        repeat("<_a>", 300),
        repeat("<\xc3\xa9>", 300),  // TinyXML takes every byte from 127 up for a letter
    };
    for (const std::string& text : cases)
        EXPECT_THROW(bx::checkXmlLimits(text), std::runtime_error) << text.substr(0, 40);
}

TEST(XmlLimits, RefusesSizeAttributesAndBadUtf8)
{
    bx::XmlLimits small;
    small.maxBytes = 10;
    // The text has 3 + 10 + 4 = 17 bytes, over the limit of 10 though its nesting is harmless.
    EXPECT_THROW(bx::checkXmlLimits("<a>0123456789</a>", small), std::runtime_error);

    std::string many = "<a";
    // The names differ so that the number of attributes is the only thing wrong with the element.
    for (int i = 0; i < 300; ++i)
        many += " n" + std::to_string(i) + "=\"1\"";
    many += "/>";
    EXPECT_THROW(bx::checkXmlLimits(many), std::runtime_error);

    // The byte e0 announces two continuation bytes, but "-" and ">" follow. Below, c3 announces
    // one and the text ends.
    EXPECT_THROW(bx::checkXmlLimits("<a>\xe0-></a>"), std::runtime_error);
    EXPECT_THROW(bx::checkXmlLimits("<a>\xc3"), std::runtime_error);
}

// The depth of the deepest element of a parsed (or partly parsed) TinyXML document.
std::size_t treeDepth(const TiXmlNode& root)
{
    std::size_t deepest = 0;
    // A stack of its own replaces recursion, so a deep tree can't exhaust the call stack. The
    // document node itself has depth 0.
    std::vector<std::pair<const TiXmlNode*, std::size_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        // Copied, not bound by reference, because the entry is removed on the next line.
        auto [node, depth] = stack.back();
        stack.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            // Only elements add a level. Text, comments and declarations keep the depth of their
            // parent, so "<a><b/>text</a>" gives 2.
            const std::size_t childDepth = depth + (child->ToElement() ? 1 : 0);
            deepest = std::max(deepest, childDepth);
            stack.emplace_back(child, childDepth);
        }
    }
    return deepest;
}

// Random fragments built from the pieces where a reader could lose count: the check must
// never see less nesting than TinyXML builds.
TEST(XmlLimits, NeverMeasuresLessNestingThanTinyXmlBuilds)
{
    const std::vector<std::string> pieces = {
        "<a>",    "</a>", "<a/>",     "<b x='1'>", "</b>",      "<!--", "-->",   "\"", "'",
        "<?xml ", "x=",   "'/>'",     " ",         "<![CDATA[", "]]>",  ">",     "/>", "<",
        "</",     "=\"",  "version=", "text",      "<!",        "<?p",  "&#x41;"};
    bx::Random random;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int count = 1 + random.next() % 24;
        for (int i = 0; i < count; ++i)
            text += pieces[static_cast<std::size_t>(random.next()) % pieces.size()];
        TiXmlDocument document;
        // The result is not looked at: most fragments are malformed, and whatever tree was built
        // before an error still counts.
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const std::size_t depth = treeDepth(document);
        // Without an element there is nothing to compare, and depth - 1 would wrap round to the
        // largest size.
        if (depth == 0)
            continue;
        bx::XmlLimits limits;
        // One level less than TinyXML built, so the check must refuse the text. For "<a><a>" the
        // depth is 2 and the limit 1. Measuring more than TinyXML builds is allowed, measuring
        // less is not.
        limits.maxDepth = depth - 1;
        EXPECT_THROW(bx::checkXmlLimits(text, limits), std::runtime_error) << text;
    }
}

}  // namespace
