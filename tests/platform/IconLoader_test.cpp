/*
 * Drives icon loading through real files written below a temporary root: icon files, executables,
 * damaged files, FIFOs and directories go in, and the size and pixels of the returned image are
 * checked. Fixture images are mostly one solid colour, so a single pixel tells which source was
 * picked. The fixture points the shared search paths at the doc and icons folders, which lets a
 * test write a file there and load it by its bare name. Teardown restores those paths and drops an
 * installed provider, so no state leaks into the next test.
 */
#include "tests/platform/IconFixtures.h"
#include "tests/platform/QtTestApp.h"

#include "platform/shell/AssociatedIconProvider.h"
#include "platform/shell/IconLoader.h"
#include "platform/shell/QtArgbImage.h"
#include "platform/shell/core/IconPath.h"
#include "platform/shell/core/SafeFile.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace bx::platform;
namespace fs = std::filesystem;

// Creates the parent folders first because an ofstream makes none. Opening for output alone
// truncates, so a second call on the same path replaces the whole content, and the stream is
// closed on return, before a loader reads the file.
void writeFile(const fs::path& path, const fixtures::Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fixtures::Bytes pngBytes(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return fixtures::Bytes(data.begin(), data.end());
}

class IconLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        saved = IconSearchPaths::current();
        // SetUp creates neither folder; writeFile does so on demand. The order counts: doc is
        // searched before icons.
        IconSearchPaths::current() = {root / "doc", root / "icons"};
    }
    void TearDown() override
    {
        IconSearchPaths::current() = saved;
        // A FixedProvider keeps a pointer to a local of the test body, which is already gone here,
        // so the provider must not survive into another test.
        setAssociatedIconProvider(nullptr);
    }

    bxtest::TemporaryFolder temporary{"bx-icon-loader"};
    // Bound to the folder object above, so temporary has to stay declared first.
    const fs::path& root = temporary.path();
    IconSearchPaths saved;
};

TEST_F(IconLoaderTest, LoadsAnIconFileScaledToTheRequestedSize)
{
    writeFile(root / "doc" / "a.ico",
              fixtures::makeIco({fixtures::solidImage(16, 0xFF112233u), fixtures::solidImage(48, 0xFF445566u)}));
    struct Case {
        int size, expected;
        std::uint32_t colour;
    };
    // Size 0 becomes the default of 32, which the file lacks, and the 48 px image is scaled down
    // rather than the 16 px one enlarged. 1000 is capped at 256 and is also served from the 48 px
    // image.
    for (const Case c : {Case{16, 16, 0xFF112233u}, Case{48, 48, 0xFF445566u}, Case{0, 32, 0xFF445566u},
                         Case{1000, 256, 0xFF445566u}}) {
        SCOPED_TRACE(c.size);
        const ArgbImage image = loadIconFile("a.ico", c.size);
        ASSERT_EQ(image.width, c.expected);
        EXPECT_EQ(image.height, c.expected);
        EXPECT_EQ(image.at(c.expected / 2, c.expected / 2), c.colour);
    }
}

// One decoded image per file and size, as long as something holds it; a changed file is
// decoded again.
TEST_F(IconLoaderTest, SharedLoadsDecodeEachFileAndSizeOnce)
{
    writeFile(root / "doc" / "a.ico", fixtures::makeIco({fixtures::solidImage(32, 0xFF112233u)}));
    const std::shared_ptr<const ArgbImage> first = loadSharedIconFile("a.ico", 32);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->at(5, 5), 0xFF112233u);
    // Comparing shared pointers compares addresses, so this proves the same decoded image is
    // reused, not merely an equal one.
    EXPECT_EQ(loadSharedIconFile("a.ico", 32), first);
    EXPECT_EQ(loadSharedIconFile((root / "doc" / "a.ico").string(), 32), first);  // the same file
    std::shared_ptr<const ArgbImage> small = loadSharedIconFile("a.ico", 16);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, first);
    EXPECT_EQ(small->width, 16);
    EXPECT_EQ(loadSharedIconFile("missing.ico", 32), nullptr);

    std::weak_ptr<const ArgbImage> released = small;
    small.reset();
    EXPECT_TRUE(released.expired());  // the cache holds nothing itself

    // The extra 8 px entry makes the file longer, so the change shows even if the clock has not
    // moved between the two writes. first is still held, so the old image is alive when the new
    // one is requested.
    writeFile(root / "doc" / "a.ico",
              fixtures::makeIco({fixtures::solidImage(32, 0xFF445566u), fixtures::solidImage(8, 0)}));
    const std::shared_ptr<const ArgbImage> changed = loadSharedIconFile("a.ico", 32);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->at(5, 5), 0xFF445566u);
}

// An icon rewritten in place with the same length (same path, inode and size) is new by its
// modification time, also while the old image is still held.
TEST_F(IconLoaderTest, AnIconRewrittenInPlaceWithTheSameLengthIsDecodedAgain)
{
    const fs::path file = root / "doc" / "a.ico";
    writeFile(file, fixtures::makeIco({fixtures::solidImage(32, 0xFF112233u)}));
    const std::shared_ptr<const ArgbImage> first = loadSharedIconFile("a.ico", 32);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->at(5, 5), 0xFF112233u);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    {
        // The inner scope closes and flushes the stream before the time is set below; a later
        // flush would move the modification time again.
        const fixtures::Bytes bytes = fixtures::makeIco({fixtures::solidImage(32, 0xFF445566u)});
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);  // no truncation, no new file
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A clock too coarse to see the rewrite is helped on by a second.
    const timespec later[2] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    // UTIME_OMIT leaves the access time alone, while the modification time lands exactly one
    // second after the one in before.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // With inode and length shown to be equal, neither can be what makes the next load decode
    // again.
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);

    const std::shared_ptr<const ArgbImage> rewritten = loadSharedIconFile("a.ico", 32);
    ASSERT_NE(rewritten, nullptr);
    EXPECT_NE(rewritten, first);
    EXPECT_EQ(rewritten->at(5, 5), 0xFF445566u);
    EXPECT_EQ(first->at(5, 5), 0xFF112233u);  // what still holds the old image keeps it
}

// An image that Qt cannot allocate is an error that passes the loaders' "nothing found", never a
// write through a null image.
TEST_F(IconLoaderTest, AnImageThatCannotBeAllocatedRaisesAMemoryError)
{
    // One row of 1 << 27 pixels at 32 bits is 2^32 bits, more than a 32-bit int can count, so the
    // refusal does not depend on how much memory is free.
    EXPECT_THROW(allocatedImage(1 << 27, 1, QImage::Format_ARGB32), ImageMemoryError);
    EXPECT_EQ(allocatedImage(3, 2, QImage::Format_ARGB32).size(), QSize(3, 2));
    ArgbImage short_;
    short_.width = 4;
    short_.height = 4;
    // A 4 by 4 image needs 16 pixels; with 15 the conversion must throw instead of reading past
    // the end.
    short_.pixels.assign(15, 0);
    EXPECT_THROW(toQImage(short_), std::invalid_argument);
    // The order of the handlers is the check: if ImageMemoryError derived from std::runtime_error,
    // the first one would take it and fail the test.
    try {
        throw ImageMemoryError();
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << "taken for a load that found nothing";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Not enough memory for an icon image");
    }
}

TEST_F(IconLoaderTest, DecodesPngEntries)
{
    // The entry carries a complete PNG stream in place of bitmap data.
    writeFile(root / "doc" / "p.ico", fixtures::makeIco({{0, 0, 32, pngBytes(256, 0xFF00FF00u)}}));
    const ArgbImage image = loadIconFile("p.ico", 256);
    ASSERT_EQ(image.width, 256);
    EXPECT_EQ(image.at(100, 100), 0xFF00FF00u);
}

TEST_F(IconLoaderTest, RelativePathsResolveAgainstDocumentThenIconsPathThenWorkingDirectory)
{
    // At this point only the icons folder has the file, so the lookup must fall through doc. The
    // same relative name is then added under doc and has to win.
    writeFile(root / "icons" / "sub" / "b.ico", fixtures::makeIco({fixtures::solidImage(32, 0xFF000001u)}));
    EXPECT_EQ(loadIconFile("sub\\b.ico", 32).at(0, 0), 0xFF000001u);  // backslashes are separators
    writeFile(root / "doc" / "sub" / "b.ico", fixtures::makeIco({fixtures::solidImage(32, 0xFF000002u)}));
    EXPECT_EQ(loadIconFile("sub/b.ico", 32).at(0, 0), 0xFF000002u);  // the document's folder wins

    const fs::path previous = fs::current_path();
    writeFile(root / "cwd" / "c.ico", fixtures::makeIco({fixtures::solidImage(32, 0xFF000003u)}));
    // The working directory belongs to the whole process. The load is checked with EXPECT, not
    // ASSERT, so a mismatch still reaches the line that restores it.
    fs::current_path(root / "cwd");
    EXPECT_EQ(loadIconFile("c.ico", 32).at(0, 0), 0xFF000003u);
    fs::current_path(previous);

    EXPECT_EQ(loadIconFile((root / "doc" / "sub" / "b.ico").string(), 32).at(0, 0), 0xFF000002u);
    EXPECT_TRUE(loadIconFile("missing.ico", 32).isNull());
    EXPECT_TRUE(loadIconFile("", 32).isNull());
}

TEST_F(IconLoaderTest, DamagedFilesLoadNothing)
{
    fixtures::Bytes file = fixtures::makeIco({fixtures::solidImage(32, 0xFF000001u)});
    // The first half survives, so the file still begins like an icon but its pixel data ends
    // early.
    file.resize(file.size() / 2);
    writeFile(root / "doc" / "cut.ico", file);
    EXPECT_TRUE(loadIconFile("cut.ico", 32).isNull());
    EXPECT_TRUE(extractIconFromFile("cut.ico", 0, 32).isNull());
}

TEST_F(IconLoaderTest, FifosAndDirectoriesAreRefusedWithoutBlocking)
{
    const fs::path fifo = root / "doc" / "pipe.ico";
    fs::create_directories(fifo.parent_path());
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(loadIconFile("pipe.ico", 32).isNull());
    EXPECT_THROW(readRegularFile(fifo, 100), std::runtime_error);
    fs::create_directories(root / "doc" / "dir.ico");
    EXPECT_TRUE(loadIconFile("dir.ico", 32).isNull());
    EXPECT_THROW(readRegularFile(root / "doc", 100), std::runtime_error);
}

TEST_F(IconLoaderTest, FilesAboveTheSizeCapAreRefused)
{
    writeFile(root / "big.bin", fixtures::Bytes(101, 7));
    EXPECT_THROW(readRegularFile(root / "big.bin", 100), std::runtime_error);
    // The cap is inclusive: 101 bytes pass a limit of 101 and fail a limit of 100.
    EXPECT_EQ(readRegularFile(root / "big.bin", 101).size(), 101u);
    try {
        // The message has to name the offending file.
        readRegularFile(root / "big.bin", 100);
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("big.bin"), std::string::npos);
    }
}

TEST_F(IconLoaderTest, ExtractsFromExecutablesByIndexOrNegativeId)
{
    fixtures::PeSpec spec;
    spec.icons = {{1, fixtures::solidImage(32, 0xFF0000A1u)}, {2, fixtures::solidImage(32, 0xFF0000A2u)}};
    spec.groups = {{"", 10, {1}}, {"", 20, {2}}};
    writeFile(root / "doc" / "tool.exe", fixtures::makePe(spec));
    struct Case {
        int index;
        std::uint32_t colour;  // 0: nothing
    };
    // Indexes count groups from 0, so 1 is the group with id 20 and 2 is past the end. Negative
    // values name an id: -20 finds that same group, -11 finds none. The last case is the smallest
    // int, whose negation does not fit in an int.
    for (const Case c : {Case{0, 0xFF0000A1u}, Case{1, 0xFF0000A2u}, Case{2, 0}, Case{-20, 0xFF0000A2u}, Case{-11, 0},
                         Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(c.index);
        const ArgbImage image = extractIconFromFile("tool.exe", c.index, 32);
        if (c.colour == 0)
            EXPECT_TRUE(image.isNull());
        else
            EXPECT_EQ(image.at(0, 0), c.colour);
    }
}

TEST_F(IconLoaderTest, ExtractsTheOneIconOfAnIconFile)
{
    writeFile(root / "doc" / "a.ico", fixtures::makeIco({fixtures::solidImage(32, 0xFF0000B1u)}));
    EXPECT_EQ(extractIconFromFile("a.ico", 0, 32).at(0, 0), 0xFF0000B1u);
    // An icon file counts as a single icon, so only index 0 yields an image.
    EXPECT_TRUE(extractIconFromFile("a.ico", 1, 32).isNull());
}

// Records which path it was asked for and answers at twice the requested size, so the caller's
// scaling is exercised too.
class FixedProvider : public AssociatedIconProvider {
public:
    explicit FixedProvider(fs::path* asked) : asked_(asked) {}
    ArgbImage iconFor(const fs::path& file, int size) override
    {
        *asked_ = file;
        ArgbImage image;
        image.width = image.height = size * 2;
        // Doubling both sides needs four times the pixels: for size 32 that is 64 * 64 = 4096 = 32
        // * 32 * 4.
        image.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0xFFABCDEFu);
        return image;
    }

private:
    // Borrowed, not owned; the target must outlive every call to iconFor.
    fs::path* asked_;
};

TEST_F(IconLoaderTest, AssociatedIconsComeFromTheInstalledProvider)
{
    writeFile(root / "doc" / "notes.txt", {'h', 'i'});
    fs::path asked;
    setAssociatedIconProvider(std::make_unique<FixedProvider>(&asked));
    const ArgbImage image = loadAssociatedIcon("notes.txt", 32);
    // The provider receives the resolved path, not the bare name passed to the loader.
    EXPECT_EQ(asked, root / "doc" / "notes.txt");
    EXPECT_EQ(image.width, 32);  // scaled to the requested size
    EXPECT_EQ(image.at(5, 5), 0xFFABCDEFu);
    // The provider would return an image for anything, so the null result shows that an empty path
    // is turned away before the answer is used.
    EXPECT_TRUE(loadAssociatedIcon("", 32).isNull());
}

TEST_F(IconLoaderTest, TheDesktopProviderGivesAnExecutableItsOwnIcon)
{
    fixtures::PeSpec spec;
    spec.icons = {{1, fixtures::solidImage(32, 0xFF0000C1u)}};
    spec.groups = {{"", 1, {1}}};
    writeFile(root / "doc" / "app.exe", fixtures::makePe(spec));
    EXPECT_EQ(loadAssociatedIcon("app.exe", 32).at(0, 0), 0xFF0000C1u);
    // A FIFO is never opened for content sniffing.
    ASSERT_EQ(::mkfifo((root / "doc" / "pipe.txt").c_str(), 0600), 0);
    // The result does not matter; the test passes by returning from the call at all.
    loadAssociatedIcon("pipe.txt", 32);
}

TEST_F(IconLoaderTest, ResourceIconsThatDoNotExistLoadNothing)
{
    EXPECT_TRUE(loadResourceIcon(424242, 32).isNull());
    EXPECT_TRUE(loadNamedResourceIcon("NOSUCHICON", 32).isNull());
    EXPECT_TRUE(loadNamedResourceIcon("", 32).isNull());
}

// Needs no files or search paths, hence no fixture. Zero and negative sizes give 32, and 256 and
// 257 pin both sides of the cap.
TEST(IconSize, DefaultsAndCaps)
{
    struct Case {
        int asked, loaded;
    };
    for (const Case c : {Case{0, 32}, Case{-5, 32}, Case{1, 1}, Case{256, 256}, Case{257, 256}})
        EXPECT_EQ(effectiveIconSize(c.asked), c.loaded) << c.asked;
}

}  // namespace
