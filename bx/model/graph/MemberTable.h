// bx::MemberTable: the members of a graph in insertion order, with constant-time lookup.
#pragma once

#include "bx/model/support/PointerIndex.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace bx {

// An insertion-ordered map from element pointers to per-member data. Removal leaves a hole
// that iteration skips; the holes are squeezed out once they outnumber the members, so every
// operation stays amortised constant time and member order stays the order of insertion.
template <class Key, class Info> class MemberTable {
public:
    struct Entry {
        Key* member = nullptr;  // null for a removed entry
        Info info{};
    };

    template <class E> class BasicIterator {
    public:
        BasicIterator(E* at, E* end) : at_(at), end_(end) { skipHoles(); }
        E& operator*() const { return *at_; }
        E* operator->() const { return at_; }
        BasicIterator& operator++()
        {
            ++at_;
            skipHoles();
            return *this;
        }
        bool operator==(const BasicIterator& other) const { return at_ == other.at_; }

    private:
        void skipHoles()
        {
            while (at_ != end_ && !at_->member)
                ++at_;
        }
        E* at_;
        E* end_;
    };
    using Iterator = BasicIterator<Entry>;
    using ConstIterator = BasicIterator<const Entry>;

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    bool contains(const Key* member) const { return index_.find(member) != PointerIndex::npos; }

    Info* find(const Key* member)
    {
        const std::size_t position = index_.find(member);
        return position == PointerIndex::npos ? nullptr : &entries_[position].info;
    }
    const Info* find(const Key* member) const
    {
        const std::size_t position = index_.find(member);
        return position == PointerIndex::npos ? nullptr : &entries_[position].info;
    }

    // Appends a member that is not in the table yet.
    Info& insert(Key* member, Info info)
    {
        index_.insert(member, entries_.size());
        entries_.push_back(Entry{member, std::move(info)});
        return entries_.back().info;
    }

    // Removes a member; false when it was not in the table.
    bool erase(const Key* member)
    {
        const std::size_t position = index_.find(member);
        if (position == PointerIndex::npos)
            return false;
        entries_[position] = Entry{};
        index_.erase(member);
        if (entries_.size() > 32 && entries_.size() - index_.size() > index_.size())
            squeeze();
        return true;
    }

    // Makes room for `count` members in all.
    void reserve(std::size_t count)
    {
        entries_.reserve(count);
        index_.reserve(count);
    }

    void clear()
    {
        index_.clear();
        entries_.clear();
    }

    // Iteration in member order. Do not insert or erase while iterating.
    Iterator begin() { return Iterator(entries_.data(), entries_.data() + entries_.size()); }
    Iterator end() { return Iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }
    ConstIterator begin() const { return ConstIterator(entries_.data(), entries_.data() + entries_.size()); }
    ConstIterator end() const
    {
        return ConstIterator(entries_.data() + entries_.size(), entries_.data() + entries_.size());
    }

    // Dense position of a member among the table's slots (holes included), below slotCount();
    // valid until the next erase or clear.
    std::size_t slotOf(const Key* member) const { return index_.find(member); }
    std::size_t slotCount() const { return entries_.size(); }
    Entry& slot(std::size_t position) { return entries_[position]; }

private:
    void squeeze()
    {
        std::size_t kept = 0;
        for (auto& entry : entries_) {
            if (!entry.member)
                continue;
            index_.update(entry.member, kept);
            if (&entries_[kept] != &entry)
                entries_[kept] = std::move(entry);
            ++kept;
        }
        entries_.resize(kept);
    }

    std::vector<Entry> entries_;
    PointerIndex index_;
};

}  // namespace bx
