#include "bx/model/files/MemoryBudget.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bx {

namespace {

AvailableMemoryHook& hook()
{
    static AvailableMemoryHook instance;
    return instance;
}

// The first number in the file, or nullopt ("max" and unreadable files give none).
std::optional<std::uint64_t> numberIn(const char* path)
{
    std::ifstream in(path);
    unsigned long long value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> memAvailable()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    unsigned long long kilobytes = 0;
    while (in >> key >> kilobytes) {
        if (key == "MemAvailable:")
            return static_cast<std::uint64_t>(kilobytes) * 1024;
        in.ignore(64, '\n');
    }
    return std::nullopt;
}

// What the control group's limit leaves (cgroup v2, else v1); nullopt without a limit.
std::optional<std::uint64_t> cgroupLeft()
{
    std::optional<std::uint64_t> limit = numberIn("/sys/fs/cgroup/memory.max");
    std::optional<std::uint64_t> used = numberIn("/sys/fs/cgroup/memory.current");
    if (!limit) {
        limit = numberIn("/sys/fs/cgroup/memory/memory.limit_in_bytes");
        used = numberIn("/sys/fs/cgroup/memory/memory.usage_in_bytes");
    }
    if (!limit || !used)
        return std::nullopt;
    return *limit > *used ? *limit - *used : 0;
}

std::string megabytes(std::uint64_t bytes)
{
    constexpr std::uint64_t mb = 1024 * 1024;
    return std::to_string((bytes + mb - 1) / mb);
}

}  // namespace

std::optional<std::uint64_t> availableMemory()
{
    if (hook())
        return hook()();
    const std::optional<std::uint64_t> system = memAvailable();
    const std::optional<std::uint64_t> group = cgroupLeft();
    if (system && group)
        return std::min(*system, *group);
    return system ? system : group;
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
