#include "bx/model/files/MemoryBudget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>

namespace bx {

const char* const notEnoughMemory = "not enough memory";

namespace {

namespace fs = std::filesystem;

AvailableMemoryHook& hook()
{
    static AvailableMemoryHook instance;
    return instance;
}

using Bytes = std::optional<std::uint64_t>;

Bytes smaller(Bytes a, Bytes b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

std::uint64_t leftUnder(std::uint64_t limit, std::uint64_t used)
{
    return limit > used ? limit - used : 0;
}

// The first number in the file, or nullopt ("max" and unreadable files give none).
Bytes numberIn(const fs::path& path)
{
    std::ifstream in(path);
    unsigned long long value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

// The number after `key` on the first line that starts with it ("inactive_file 4096",
// "MemAvailable:  1000 kB"), times `unit`.
Bytes fieldIn(const fs::path& path, std::string_view key, std::uint64_t unit = 1)
{
    std::ifstream in(path);
    std::string word;
    unsigned long long value = 0;
    while (in >> word) {
        if (word == key)
            return in >> value ? Bytes(static_cast<std::uint64_t>(value) * unit) : std::nullopt;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

// The files of one kind of control-group hierarchy that say how much memory a group may take.
struct GroupFiles {
    const char* limits[2];  // nullptr where a hierarchy has fewer
    const char* usage;
    const char* inactiveFile;  // the key in memory.stat of the file pages the kernel drops first
};
const GroupFiles unifiedFiles{{"memory.max", "memory.high"}, "memory.current", "inactive_file"};
const GroupFiles memoryControllerFiles{{"memory.limit_in_bytes", nullptr}, "memory.usage_in_bytes", "total_inactive_file"};

// What the limits of the group in `folder` leave; nullopt where it has none.
Bytes groupLeft(const fs::path& folder, const GroupFiles& files)
{
    const Bytes usage = numberIn(folder / files.usage);
    if (!usage)
        return std::nullopt;
    std::uint64_t used = *usage;
    if (const Bytes inactive = fieldIn(folder / "memory.stat", files.inactiveFile); inactive && *inactive <= used)
        used -= *inactive;
    Bytes left;
    for (const char* limitFile : files.limits)
        if (const Bytes limit = limitFile != nullptr ? numberIn(folder / limitFile) : std::nullopt)
            left = smaller(left, leftUnder(*limit, used));
    return left;
}

fs::path withoutTrailingSeparator(fs::path path)
{
    path = path.lexically_normal();
    return path.has_filename() || !path.has_relative_path() ? path : path.parent_path();
}

// The least that the group `group` of the hierarchy mounted at `root`, and each group above it,
// leaves. A group that is not below the mount (another namespace's path) reads the mount's own.
Bytes hierarchyLeft(const fs::path& root, const std::string& group, const GroupFiles& files)
{
    std::error_code error;
    fs::path folder = withoutTrailingSeparator(root / fs::path(group).relative_path());
    const fs::path relative = folder.lexically_relative(root);
    if (relative.empty() || *relative.begin() == ".." || !fs::is_directory(folder, error))
        folder = root;
    Bytes left = groupLeft(folder, files);
    while (folder != root) {
        folder = folder.parent_path();
        left = smaller(left, groupLeft(folder, files));
    }
    return left;
}

// The process's groups as /proc/self/cgroup names them: in the unified hierarchy (v2) and in the
// memory controller's (v1). Without the file, the top of each hierarchy.
struct OwnGroups {
    std::optional<std::string> unified, memoryController;
};

OwnGroups ownGroups(const fs::path& proc)
{
    std::ifstream in(proc / "self" / "cgroup");
    if (!in)
        return {"/", "/"};
    OwnGroups groups;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (controllers.empty() && line.compare(0, first, "0") == 0) {
            groups.unified = std::move(path);
            continue;
        }
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');)
            if (name == "memory")
                groups.memoryController = path;
    }
    return groups;
}

// The mount of the unified hierarchy: the cgroup folder itself (v2), or its "unified" folder
// beside the v1 controllers.
std::optional<fs::path> unifiedRoot(const fs::path& cgroup)
{
    std::error_code error;
    for (const fs::path& root : {cgroup, cgroup / "unified"})
        if (fs::exists(root / "cgroup.controllers", error))
            return root;
    return std::nullopt;
}

Bytes controlGroupLeft(const MemorySources& sources)
{
    const OwnGroups groups = ownGroups(sources.proc);
    const fs::path cgroup = withoutTrailingSeparator(sources.cgroup);
    Bytes left;
    if (const std::optional<fs::path> root = unifiedRoot(cgroup); root && groups.unified)
        left = hierarchyLeft(*root, *groups.unified, unifiedFiles);
    if (groups.memoryController)
        left = smaller(left, hierarchyLeft(cgroup / "memory", *groups.memoryController, memoryControllerFiles));
    return left;
}

Bytes systemAddressSpaceLimit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// What the address-space limit leaves beside the process's present size.
Bytes addressSpaceLeft(const MemorySources& sources)
{
    const Bytes limit = sources.addressSpaceLimit ? sources.addressSpaceLimit() : systemAddressSpaceLimit();
    if (!limit)
        return std::nullopt;
    const Bytes size = fieldIn(fs::path(sources.proc) / "self" / "status", "VmSize:", 1024);
    return size ? leftUnder(*limit, *size) : *limit;
}

std::string megabytes(std::uint64_t bytes)
{
    constexpr std::uint64_t mb = 1024 * 1024;
    // Rounds up, so 1 byte reads as 1 MB and 1048577 bytes as 2 MB.
    return std::to_string((bytes + mb - 1) / mb);
}

}  // namespace

std::optional<std::uint64_t> availableMemory(const MemorySources& sources)
{
    const Bytes system = fieldIn(fs::path(sources.proc) / "meminfo", "MemAvailable:", 1024);
    return smaller(smaller(system, controlGroupLeft(sources)), addressSpaceLeft(sources));
}

std::optional<std::uint64_t> availableMemory()
{
    if (hook())
        return hook()();
    return availableMemory(MemorySources{});
}

void setAvailableMemoryHook(AvailableMemoryHook replacement)
{
    hook() = std::move(replacement);
}

void checkMemoryFor(const std::string& what, std::uint64_t needed, const char* purpose)
{
    const std::optional<std::uint64_t> available = availableMemory();
    if (available && needed > *available)
        throw std::runtime_error(what + " needs about " + megabytes(needed) + " MB of memory " + purpose +
                                 ", and only " + megabytes(*available) + " MB are available");
}

}  // namespace bx
