// bx::smallblocks: storage for the many small objects of a space's values (a few per element), in
// blocks of one size class carved from large chunks: no per-object header or rounding of the
// general heap, and no lock. Each thread keeps its own free blocks; a block may be freed on any
// thread. Chunks are kept for reuse until the program ends. Sanitizer builds use the heap.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace bx::smallblocks {

// Objects up to this size come from the blocks; larger ones from the general heap.
inline constexpr std::size_t largest = 64;

void* allocate(std::size_t size);
void deallocate(void* block, std::size_t size) noexcept;

// For the short arrays of a value set.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(smallblocks::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { smallblocks::deallocate(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace bx::smallblocks
