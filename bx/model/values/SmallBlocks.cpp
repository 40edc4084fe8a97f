/*
 * Serves small blocks from per-thread free lists, one per size class of 8-byte steps, and carves
 * new blocks from 64 KiB chunks. Freed blocks go back to a list, never to the heap. Sizes of zero
 * or above the limit, and builds with the address sanitizer, use the heap directly.
 */
#include "bx/model/values/SmallBlocks.h"

#include <mutex>
#include <new>
#include <vector>

namespace bx::smallblocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool useHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool useHeap = true;
#else
constexpr bool useHeap = false;
#endif
#else
constexpr bool useHeap = false;
#endif

constexpr std::size_t granule = 8;
constexpr std::size_t classes = largest / granule;
constexpr std::size_t chunkBytes = 64 * 1024;

struct FreeBlock {
    // The link lies in the freed block itself, which the smallest block of 8 bytes can hold.
    FreeBlock* next;
};

// One thread's free blocks and the unused end of its current chunk, per size class. Trivial, so
// that a thread-local instance needs no guard.
struct Cache {
    FreeBlock* free[classes];
    char* cursor[classes];
    char* end[classes];
};

thread_local Cache cache;

// Every chunk ever taken, so that it stays reachable (blocks may outlive any thread).
struct Chunks {
    std::mutex mutex;
    std::vector<void*> all;
};

Chunks& chunks()
{
    // Never deleted, so it still works while static objects are being destroyed.
    static Chunks* kept = new Chunks;
    return *kept;
}

char* newChunk()
{
    void* chunk = ::operator new(chunkBytes);
    Chunks& kept = chunks();
    const std::lock_guard lock(kept.mutex);
    try {
        kept.all.push_back(chunk);
    } catch (...) {
        ::operator delete(chunk);
        throw;
    }
    return static_cast<char*>(chunk);
}

}  // namespace

void* allocate(std::size_t size)
{
    if (useHeap || size == 0 || size > largest)
        return ::operator new(size);
    // Size 20 gives kind 2, hence blocks of 24 bytes.
    const std::size_t kind = (size - 1) / granule;
    if (FreeBlock* block = cache.free[kind]) {
        cache.free[kind] = block->next;
        return block;
    }
    const std::size_t bytes = (kind + 1) * granule;
    // A remainder too small for a block is dropped: 24-byte blocks fit 2730 times and leave 16
    // bytes.
    if (cache.cursor[kind] == nullptr || static_cast<std::size_t>(cache.end[kind] - cache.cursor[kind]) < bytes) {
        char* chunk = newChunk();
        cache.cursor[kind] = chunk;
        cache.end[kind] = chunk + chunkBytes;
    }
    void* block = cache.cursor[kind];
    cache.cursor[kind] += bytes;
    return block;
}

void deallocate(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (useHeap || size == 0 || size > largest) {
        ::operator delete(block);
        return;
    }
    // Must yield the class used by allocate, so the caller passes the same size. The block joins
    // the freeing thread's list.
    const std::size_t kind = (size - 1) / granule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = cache.free[kind];
    cache.free[kind] = freed;
}

}  // namespace bx::smallblocks
