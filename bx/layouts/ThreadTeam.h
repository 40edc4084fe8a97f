// bx::ThreadTeam: a fixed team of threads that runs one piece of work on all of them at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace bx {

// The caller is member 0; the other members are threads that sleep between runs (after a short
// spin), so that a team waiting for work or for a slow member leaves the cores to others.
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

    // Runs body(member) on the first `members` members (all by default) and returns when all have
    // finished; the first exception thrown is raised again here.
    void run(const std::function<void(int)>& body, int members = 0);

    // Cuts [0, count) into about `pieces` ranges of equal weight (weight(i) of item i) and
    // returns their bounds, first 0 and last count.
    template <class Weight>
    static std::vector<std::size_t> evenRanges(std::size_t count, std::size_t pieces, Weight&& weight);

    // Runs body(begin, end, member) for the ranges between consecutive bounds, each claimed by
    // the next member that is free, so that a member held up elsewhere holds up only its range.
    void forRanges(std::span<const std::size_t> bounds, int members,
                   const std::function<void(std::size_t, std::size_t, int)>& body);

private:
    void work(int member);
    void record(std::exception_ptr failure);

    std::vector<std::jthread> workers_;
    const std::function<void(int)>* body_ = nullptr;
    int active_ = 0;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> running_{0};
    std::atomic<bool> stop_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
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
