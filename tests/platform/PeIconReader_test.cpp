/*
 * Reads icon groups out of executables built in memory, by position and by id, in both PE32 and
 * PE32+ form. A reader is made from the file bytes, hands out a group as a list of entries, and
 * decodePeIconGroup turns the best fitting entry into an image. The remaining tests cut or patch
 * the bytes and expect either a std::runtime_error or missing icons. Patched offsets follow the
 * layout written by makePe and have to change with it.
 */
#include "tests/platform/IconFixtures.h"

#include "platform/shell/core/PeIconReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using bx::platform::PeIconReader;
using fixtures::Bytes;

// Each icon's colour ends in its own id, so one pixel tells which icon was decoded. Icon 9 belongs
// to two groups. The named group is listed last here, but makePe moves it to the front, giving it
// index 0.
fixtures::PeSpec sampleSpec(bool plus)
{
    fixtures::PeSpec spec;
    spec.plus = plus;
    spec.icons = {{1, fixtures::solidImage(16, 0xFF000001u)},
                  {2, fixtures::solidImage(32, 0xFF000002u)},
                  {7, fixtures::solidImage(32, 0xFF000007u)},
                  {9, fixtures::solidImage(48, 0xFF000009u)}};
    // In resource order: the named group first, then ids 100 and 205.
    spec.groups = {{"", 100, {1, 2}}, {"", 205, {7, 9}}, {"MAINICON", 0, {9}}};
    return spec;
}

std::uint32_t firstPixel(const std::vector<bx::platform::IconEntry>& group, int size)
{
    return bx::platform::decodePeIconGroup(group, size).image.at(0, 0);
}

TEST(PeIconReader, FindsGroupsByIndexAndByIdInPe32AndPe32Plus)
{
    for (bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const Bytes file = fixtures::makePe(sampleSpec(plus));
        ASSERT_TRUE(PeIconReader::isPeFile(file));
        const PeIconReader reader(file);
        ASSERT_EQ(reader.groupCount(), 3u);
        EXPECT_EQ(firstPixel(*reader.groupByIndex(0), 32), 0xFF000009u);  // the named group
        // Index 1 is group 100 with icons 1 and 2: asking for 32 picks icon 2, and asking for 16
        // picks icon 1.
        EXPECT_EQ(firstPixel(*reader.groupByIndex(1), 32), 0xFF000002u);
        EXPECT_EQ(firstPixel(*reader.groupByIndex(1), 16), 0xFF000001u);
        EXPECT_EQ(firstPixel(*reader.groupById(205), 32), 0xFF000007u);
        EXPECT_EQ(firstPixel(*reader.groupById(205), 48), 0xFF000009u);
        EXPECT_FALSE(reader.groupByIndex(3));
        EXPECT_FALSE(reader.groupById(101));
    }
}

TEST(PeIconReader, SkipsGroupEntriesWhoseIconIsMissing)
{
    fixtures::PeSpec spec = sampleSpec(false);
    // No icon has the id 42, so that entry is dropped and only icon 2 remains.
    spec.groups = {{"", 1, {2, 42}}};
    const Bytes file = fixtures::makePe(spec);
    const PeIconReader reader(file);
    ASSERT_EQ(reader.groupByIndex(0)->size(), 1u);
    spec.groups = {{"", 1, {42}}};
    const Bytes emptyFile = fixtures::makePe(spec);
    const PeIconReader empty(emptyFile);
    // The group itself still exists, so the result is an empty list rather than no value. Decoding
    // it has nothing to choose from and throws.
    EXPECT_TRUE(empty.groupByIndex(0)->empty());
    EXPECT_THROW(bx::platform::decodePeIconGroup(*empty.groupByIndex(0), 32), std::runtime_error);
}

TEST(PeIconReader, AFileWithoutResourcesHasNoGroups)
{
    Bytes file = fixtures::makePe(sampleSpec(false));
    // Counts from the COFF header at 0x44: 20 bytes of header, 92 to the directory count, 4 for
    // the count and 16 for two directories. The 92 holds for PE32 only, which is why the spec is
    // not PE32+.
    fixtures::put32(file, 0x44 + 20 + 92 + 4 + 16, 0);  // resource directory RVA
    EXPECT_EQ(PeIconReader(file).groupCount(), 0u);
}

TEST(PeIconReader, RejectsFilesThatAreNotExecutables)
{
    EXPECT_FALSE(PeIconReader::isPeFile(Bytes{}));
    // Sixty-four zero bytes are long enough to hold the offset field at 0x3C, so it is the content
    // that has to be rejected, not just the length.
    EXPECT_FALSE(PeIconReader::isPeFile(Bytes(64, 0)));
    const Bytes zeros(64, 0);
    EXPECT_THROW(PeIconReader{zeros}, std::runtime_error);
}

TEST(PeIconReader, TruncatedFilesFailCleanlyOrLoseTheirIcons)
{
    const Bytes file = fixtures::makePe(sampleSpec(true));
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        // A cut file may be refused or may open with fewer icons, and both are accepted. Any other
        // exception type escapes and fails the test. Decoding each group forces the icon data to
        // be read as well.
        try {
            const PeIconReader reader(cut);
            for (std::size_t i = 0; i < reader.groupCount(); ++i) {
                const auto group = reader.groupByIndex(i);
                if (group && !group->empty())
                    bx::platform::decodePeIconGroup(*group, 32);
            }
        } catch (const std::runtime_error&) {
        }
    }
    // The last icon lies at the end of the file: cutting one byte must lose it.
    const Bytes cut(file.begin(), file.end() - 1);
    // makePe writes group data after the icons, with group 205 last, so the missing byte belongs
    // to the id in that group's final entry. An exception, a missing group or a group of fewer
    // than two entries all count as the loss.
    bool lost = false;
    try {
        const PeIconReader reader(cut);
        lost = !reader.groupById(205) || reader.groupById(205)->size() < 2;
    } catch (const std::runtime_error&) {
        lost = true;
    }
    EXPECT_TRUE(lost);
}

TEST(PeIconReader, HostileHeadersAndDirectoriesAreRefused)
{
    const Bytes good = fixtures::makePe(sampleSpec(false));
    const std::size_t coff = 0x44;
    // The section table follows the 20-byte COFF header and the 224-byte PE32 optional header, at
    // offset 312.
    const std::size_t table = coff + 20 + 224;
    const std::size_t section = fixtures::peSectionFileOffset;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool wide;
    };
    // Each case damages one field. A raw size of 0xFFFFFFFF added to the file offset 0x200 wraps
    // to 0x1FF in 32 bits and would look valid. The value 0x80000000 is a subdirectory at offset
    // 0, which is the root again, so a reader that follows it blindly could go round in circles.
    const Case cases[] = {
        {"PE offset past the end", 0x3C, 0xFFFFFFF0u, true},
        {"unknown optional header", coff + 20, 0x999, false},
        {"too many sections", coff + 2, 0xFFFF, false},
        {"section table past the end", coff + 16, 0xFFF0, false},
        {"resource RVA outside every section", coff + 20 + 92 + 4 + 16, 0x7FFF0000u, true},
        {"section raw data past the end", table + 20, 0xFFFFFF00u, true},
        {"section raw size wraps", table + 16, 0xFFFFFFFFu, true},
        {"root entry count too large", section + 14, 0xFFFF, false},
        {"type directory loops to the root", section + 16 + 4, 0x80000000u, true},
        {"type directory far outside", section + 16 + 12, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.wide ? fixtures::put32(bad, c.at, c.value) : fixtures::put16(bad, c.at, c.value);
        // Reading without an icon is as acceptable as a std::runtime_error here; the test is about
        // getting through each damaged file without any other exception or an endless loop.
        try {
            const PeIconReader reader(bad);
            for (std::size_t i = 0; i < reader.groupCount(); ++i)
                if (auto group = reader.groupByIndex(i); group && !group->empty())
                    bx::platform::decodePeIconGroup(*group, 32);
        } catch (const std::runtime_error&) {
        }
    }
}

TEST(PeIconReader, DataEntriesPointingOutsideTheSectionAreIgnored)
{
    fixtures::PeSpec spec = sampleSpec(false);
    spec.groups = {{"", 1, {2}}};
    // With one icon and one group, the icon is the first leaf, so its data entry is the first in
    // the table.
    spec.icons = {{2, fixtures::solidImage(32, 0xFF000002u)}};
    Bytes file = fixtures::makePe(spec);
    // Layout: root (16 + 2 * 8), two type directories (16 + 8 each), then 2 language directories
    // and the data entries: the first data entry (the icon) gets a wild RVA.
    const std::size_t dataEntries = fixtures::peSectionFileOffset + 32 + 24 + 24 + 2 * 24;
    // The address lies far beyond the section, which starts at RVA 0x1000. The icon can no longer
    // be read, so the group is still counted but loses its only entry.
    fixtures::put32(file, dataEntries, 0x00FFFFFFu);
    const PeIconReader reader(file);
    ASSERT_EQ(reader.groupCount(), 1u);
    EXPECT_TRUE(reader.groupByIndex(0)->empty());
}

}  // namespace
