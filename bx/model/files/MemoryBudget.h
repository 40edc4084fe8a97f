// How much memory the process may still take, and the check that a load fits into it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bx {

// Where the limits are read from; tests point them at a tree of their own.
struct MemorySources {
    std::string proc = "/proc";             // meminfo, self/cgroup and self/status below it
    std::string cgroup = "/sys/fs/cgroup";  // where the control-group file systems are mounted
    // The process's address-space limit (RLIMIT_AS), nullopt when it has none; empty: getrlimit.
    std::function<std::optional<std::uint64_t>()> addressSpaceLimit;
};

// The bytes the process can still take: the smallest of the kernel's MemAvailable, what the
// memory limits (memory.max and memory.high, or the v1 limit) of the process's own control group
// and of every group above it leave, and what its address-space limit leaves beside its present
// size. Page cache that the kernel drops first (inactive file pages) does not count as used.
// nullopt when none of them says.
std::optional<std::uint64_t> availableMemory();
std::optional<std::uint64_t> availableMemory(const MemorySources& sources);

// Test hook: replaces availableMemory's answer; an empty function restores the system's.
using AvailableMemoryHook = std::function<std::optional<std::uint64_t>()>;
void setAvailableMemoryHook(AvailableMemoryHook hook);

// std::runtime_error "<what> needs about N MB of memory <purpose>, and only M MB are available"
// when `needed` bytes exceed the available memory; nothing when they fit or it is unknown.
void checkMemoryFor(const std::string& what, std::uint64_t needed, const char* purpose = "to load");

// The reason given when an allocation of a load or a save failed (std::bad_alloc).
extern const char* const notEnoughMemory;

}  // namespace bx
