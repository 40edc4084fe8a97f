// The memory a process may still take: each source of a limit read from a tree of its own, and the
// address-space limit of a real child process.
#include "bx/model/files/MemoryBudget.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kB = 1024;
constexpr std::uint64_t MB = 1024 * 1024;

// Files below the fake /proc and /sys/fs/cgroup, by path, with their text.
using Tree = std::map<std::string, std::string>;

// MemAvailable of 8000 MB: more than any limit of the cases below.
const Tree plentyOfMemory = {{"proc/meminfo", "MemTotal: 16384000 kB\nMemAvailable: 8192000 kB\n"}};

Tree with(Tree tree, const Tree& more)
{
    tree.insert(more.begin(), more.end());
    return tree;
}

class MemorySourcesTest : public ::testing::Test {
protected:
    std::optional<std::uint64_t> availableIn(const Tree& tree, std::optional<std::uint64_t> addressSpace = {})
    {
        bxtest::TemporaryFolder folder{"bx-memory"};
        for (const auto& [path, text] : tree) {
            const fs::path file = folder.path() / path;
            fs::create_directories(file.parent_path());
            std::ofstream(file) << text;
        }
        bx::MemorySources sources;
        sources.proc = folder.file("proc");
        sources.cgroup = folder.file("sys/fs/cgroup");
        sources.addressSpaceLimit = [=] { return addressSpace; };
        return bx::availableMemory(sources);
    }
};

TEST_F(MemorySourcesTest, TheSystemsAvailableMemoryWithoutOtherLimits)
{
    EXPECT_EQ(availableIn(plentyOfMemory), 8000 * MB);
    EXPECT_EQ(availableIn({}), std::nullopt);
    EXPECT_EQ(availableIn({{"proc/meminfo", "MemTotal: 100 kB\n"}}), std::nullopt);
}

// The unified hierarchy (v2): the process's own group from /proc/self/cgroup, its memory.max and
// memory.high, and those of the groups above it; file pages the kernel drops first are not used.
TEST_F(MemorySourcesTest, TheOwnGroupAndItsParentsInTheUnifiedHierarchy)
{
    const Tree v2 = with(plentyOfMemory, {{"proc/self/cgroup", "0::/user.slice/app.scope\n"},
                                          {"sys/fs/cgroup/cgroup.controllers", "cpu memory\n"}});
    const std::string own = "sys/fs/cgroup/user.slice/app.scope/";
    const std::string parent = "sys/fs/cgroup/user.slice/";
    struct Case {
        const char* what;
        Tree files;
        std::optional<std::uint64_t> expected;
    };
    const Case cases[] = {
        {"no limits", {{own + "memory.max", "max\n"}, {own + "memory.high", "max\n"}, {own + "memory.current", "5\n"}},
         8000 * MB},
        {"the group's memory.max",
         {{own + "memory.max", "524288000\n"}, {own + "memory.high", "max\n"}, {own + "memory.current", "104857600\n"}},
         400 * MB},
        {"the group's memory.high below its memory.max",
         {{own + "memory.max", "524288000\n"}, {own + "memory.high", "314572800\n"}, {own + "memory.current", "104857600\n"}},
         200 * MB},
        {"a parent's memory.max",
         {{own + "memory.max", "max\n"},
          {own + "memory.current", "104857600\n"},
          {parent + "memory.max", "262144000\n"},
          {parent + "memory.current", "209715200\n"}},
         50 * MB},
        {"the limit of the mount, above the group", {{"sys/fs/cgroup/memory.max", "1048576\n"}, {"sys/fs/cgroup/memory.current", "0\n"}},
         1 * MB},
        {"inactive file pages are not counted as used",
         {{own + "memory.max", "524288000\n"},
          {own + "memory.current", "419430400\n"},
          {own + "memory.stat", "anon 1\nfile 2\ninactive_file 104857600\nactive_file 3\n"}},
         200 * MB},
        {"a group over its limit leaves nothing", {{own + "memory.max", "1000\n"}, {own + "memory.current", "2000\n"}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availableIn(with(v2, c.files)), c.expected) << c.what;
}

// A group named from another namespace (not below the mount) reads the mount's own files, as
// inside a container; so does a process without /proc/self/cgroup.
TEST_F(MemorySourcesTest, AGroupOutsideTheMountReadsTheMountsOwnLimit)
{
    const Tree mountLimit = with(plentyOfMemory, {{"sys/fs/cgroup/cgroup.controllers", "memory\n"},
                                                  {"sys/fs/cgroup/memory.max", "104857600\n"},
                                                  {"sys/fs/cgroup/memory.current", "0\n"}});
    EXPECT_EQ(availableIn(with(mountLimit, {{"proc/self/cgroup", "0::/docker/abc\n"}})), 100 * MB);
    EXPECT_EQ(availableIn(with(mountLimit, {{"proc/self/cgroup", "0::/../../etc\n"}})), 100 * MB);
    EXPECT_EQ(availableIn(mountLimit), 100 * MB);
}

// The v1 memory controller, alone or beside a unified hierarchy without memory files.
TEST_F(MemorySourcesTest, TheOwnGroupOfTheMemoryController)
{
    const Tree v1 = with(plentyOfMemory, {{"proc/self/cgroup", "5:devices:/\n4:cpu,memory:/jobs/42\n0::/\n"},
                                          {"sys/fs/cgroup/unified/cgroup.controllers", "\n"}});
    const std::string own = "sys/fs/cgroup/memory/jobs/42/";
    const std::string parent = "sys/fs/cgroup/memory/jobs/";
    const std::string unlimited = "9223372036854771712\n";
    struct Case {
        const char* what;
        Tree files;
        std::optional<std::uint64_t> expected;
    };
    const Case cases[] = {
        {"no limit", {{own + "memory.limit_in_bytes", unlimited}, {own + "memory.usage_in_bytes", "1\n"}}, 8000 * MB},
        {"the group's limit",
         {{own + "memory.limit_in_bytes", "314572800\n"}, {own + "memory.usage_in_bytes", "104857600\n"}},
         200 * MB},
        {"a parent's limit",
         {{own + "memory.limit_in_bytes", unlimited},
          {own + "memory.usage_in_bytes", "104857600\n"},
          {parent + "memory.limit_in_bytes", "157286400\n"},
          {parent + "memory.usage_in_bytes", "104857600\n"}},
         50 * MB},
        {"inactive file pages of the whole subtree are not counted as used",
         {{own + "memory.limit_in_bytes", "314572800\n"},
          {own + "memory.usage_in_bytes", "314572800\n"},
          {own + "memory.stat", "inactive_file 1\ntotal_inactive_file 104857600\n"}},
         100 * MB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availableIn(with(v1, c.files)), c.expected) << c.what;
}

// The address-space limit (ulimit -v, prlimit --as) less what the process already maps.
TEST_F(MemorySourcesTest, TheAddressSpaceLimitLessThePresentSize)
{
    const Tree status = with(plentyOfMemory, {{"proc/self/status", "Name: bxedit\nVmPeak: 307200 kB\nVmSize: 204800 kB\n"}});
    EXPECT_EQ(availableIn(status, 1024 * MB), 824 * MB);
    EXPECT_EQ(availableIn(status, 100 * MB), 0u);
    EXPECT_EQ(availableIn(status, std::nullopt), 8000 * MB);
    EXPECT_EQ(availableIn(plentyOfMemory, 1024 * MB), 1024 * MB);  // size unknown: the limit itself
    EXPECT_EQ(availableIn({}, 1024 * MB), 1024 * MB);
}

// Every source at once: the smallest wins, whichever it is.
TEST_F(MemorySourcesTest, TheSmallestOfAllSources)
{
    const Tree all = {{"proc/meminfo", "MemAvailable: 307200 kB\n"},
                      {"proc/self/status", "VmSize: 102400 kB\n"},
                      {"proc/self/cgroup", "0::/g\n"},
                      {"sys/fs/cgroup/cgroup.controllers", "memory\n"},
                      {"sys/fs/cgroup/g/memory.max", "262144000\n"},
                      {"sys/fs/cgroup/g/memory.current", "0\n"}};
    EXPECT_EQ(availableIn(all), 250 * MB);
    EXPECT_EQ(availableIn(all, 300 * MB), 200 * MB);
    EXPECT_EQ(availableIn(all, 1000 * MB), 250 * MB);
    EXPECT_EQ(availableIn(with(all, {{"proc/meminfo", ""}}), 1000 * MB), 250 * MB);
}

// A real child process under an address-space limit sees it; the hook overrides every source.
TEST(AvailableMemory, SeesTheProcessesAddressSpaceLimitAndTheHook)
{
    const bxtest::ChildOutcome child = bxtest::runInChild([] {
        const std::optional<std::uint64_t> before = bx::availableMemory();
        if (!bxtest::limitAddressSpace(64 * MB))
            return std::string("no limit set");
        const std::optional<std::uint64_t> after = bx::availableMemory();
        if (!after || *after > 64 * MB || (before && *after >= *before))
            return "the limit is not seen: " + std::to_string(after.value_or(0));
        return std::string("seen");
    }, std::chrono::seconds(60));
    EXPECT_EQ(child.said, "seen");
    bx::setAvailableMemoryHook([] { return std::optional<std::uint64_t>(7); });
    EXPECT_EQ(bx::availableMemory(), 7u);
    bx::setAvailableMemoryHook({});
    EXPECT_NE(bx::availableMemory(), 7u);
}

}  // namespace
