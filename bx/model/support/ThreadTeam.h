// bx::ThreadTeam: a fixed team of threads that runs one piece of work on all of them at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace bx {

// The caller is member 0; the other members are threads that sleep between runs (after spinning
// for up to a millisecond, yielding to any thread that is ready), so that a team waiting for work
// leaves the cores to others. Work is cut into ranges that members claim in turn: a member that
// the system has not yet let run when the work starts takes none and holds nobody up.
class ThreadTeam {
public:
    // The cores this process may run on: its affinity mask, bounded by its cgroup's CPU quota.
    static int usableCores();

    // At least one member.
    explicit ThreadTeam(int members);
    ~ThreadTeam();
    ThreadTeam(const ThreadTeam&) = delete;
    ThreadTeam& operator=(const ThreadTeam&) = delete;

    int size() const { return static_cast<int>(workers_.size()) + 1; }

    // Cuts [0, count) into about `pieces` ranges of equal weight (weight(i) of item i) and
    // returns their bounds, first 0 and last count.
    template <class Weight>
    static std::vector<std::size_t> evenRanges(std::size_t count, std::size_t pieces, Weight&& weight);

    // The bounds of ranges of `size` items over [0, count), the last one shorter.
    static std::vector<std::size_t> fixedRanges(std::size_t count, std::size_t size);

    // Runs body(begin, end, member) for the ranges between consecutive bounds on members below
    // `members` (all when 0), each range claimed by the next member that is free; returns when
    // all are done, raising the first exception thrown.
    void forRanges(std::span<const std::size_t> bounds, int members,
                   const std::function<void(std::size_t, std::size_t, int)>& body);

private:
    struct Job;
    void work(int member);

    std::vector<std::jthread> workers_;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable left_;
    Job* job_ = nullptr;  // the open job, under mutex_
};

template <class Weight>
std::vector<std::size_t> ThreadTeam::evenRanges(std::size_t count, std::size_t pieces, Weight&& weight)
{
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += weight(i);
    pieces = std::max<std::size_t>(1, pieces);
    std::vector<std::size_t> bounds{0};
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += weight(i);
        // Close a range once its share of the total is reached.
        if (sum * pieces >= total * bounds.size() && i + 1 < count && bounds.size() < pieces)
            bounds.push_back(i + 1);
    }
    bounds.push_back(count);
    return bounds;
}

}  // namespace bx
