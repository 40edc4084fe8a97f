// How much memory the process may still take, and the check that a load fits into it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bx {

// The bytes the system can still give this process: the kernel's MemAvailable, or less where the
// process's control group has a lower limit left. nullopt when the system does not say.
std::optional<std::uint64_t> availableMemory();

// Test hook: replaces availableMemory's answer; an empty function restores the system's.
using AvailableMemoryHook = std::function<std::optional<std::uint64_t>()>;
void setAvailableMemoryHook(AvailableMemoryHook hook);

// std::runtime_error "<what> needs about N MB of memory <purpose>, and only M MB are available"
// when `needed` bytes exceed the available memory; nothing when they fit or it is unknown.
void checkMemoryFor(const std::string& what, std::uint64_t needed, const char* purpose = "to load");

}  // namespace bx
