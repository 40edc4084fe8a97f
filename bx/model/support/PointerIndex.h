// bx::PointerIndex: a flat hash map from object addresses to positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bx {

// Open addressing with linear probing and deletion by backward shift: one probe sequence in one
// array, so lookups touch a cache line or two instead of a chain of nodes. Keys are non-null
// (null marks a free slot); a null key is never found.
class PointerIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The position stored for the key, or npos.
    std::size_t find(const void* key) const
    {
        if (slots_.empty() || !key)
            return npos;
        for (std::size_t at = home(key);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.key == key)
                return slot.position;
            if (!slot.key)
                return npos;
        }
    }

    // Stores the position for a key that is not in the index.
    void insert(const void* key, std::size_t position)
    {
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        place(key, position);
        ++size_;
    }

    // Changes the position of a key that is in the index.
    void update(const void* key, std::size_t position) { slots_[locate(key)].position = position; }

    // Removes the key; false when it was not in the index.
    bool erase(const void* key)
    {
        if (slots_.empty() || !key)
            return false;
        std::size_t hole = home(key);
        while (slots_[hole].key != key) {
            if (!slots_[hole].key)
                return false;
            hole = (hole + 1) & mask_;
        }
        // Shift later entries of the probe run back into the hole.
        for (std::size_t at = (hole + 1) & mask_; slots_[at].key; at = (at + 1) & mask_) {
            const std::size_t want = home(slots_[at].key);
            if (((at - want) & mask_) >= ((at - hole) & mask_)) {
                slots_[hole] = slots_[at];
                hole = at;
            }
        }
        slots_[hole] = Slot{};
        --size_;
        return true;
    }

    // Makes room for `count` keys in all, so that inserting them rehashes nothing.
    void reserve(std::size_t count)
    {
        std::size_t capacity = slots_.empty() ? 16 : slots_.size();
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity != slots_.size())
            rehash(capacity);
    }

    void clear()
    {
        slots_.clear();
        mask_ = 0;
        shift_ = 64;
        size_ = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::size_t position = 0;
    };

    std::size_t home(const void* key) const
    {
        // Fibonacci hashing: the high bits of the product spread aligned addresses evenly.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::size_t locate(const void* key) const
    {
        std::size_t at = home(key);
        while (slots_[at].key != key)
            at = (at + 1) & mask_;
        return at;
    }

    void place(const void* key, std::size_t position)
    {
        std::size_t at = home(key);
        while (slots_[at].key)
            at = (at + 1) & mask_;
        slots_[at] = Slot{key, position};
    }

    void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = slots_.size() - 1;
        shift_ = 64;
        for (std::size_t capacity = slots_.size(); capacity > 1; capacity >>= 1)
            --shift_;
        for (const Slot& slot : old)
            if (slot.key)
                place(slot.key, slot.position);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace bx
