/*
 * Runs one function on several threads at once, with the calling thread as member 0 and waiting
 * workers as the others. run publishes the job, raises generation_ to wake the workers, and
 * returns after running_ has counted them all back to zero. forRanges builds on it to deal out
 * index ranges. Since active_, body_, running_ and failure_ describe a single run, runs must
 * neither overlap nor nest.
 */
#include "bx/layouts/ThreadTeam.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include <sched.h>

namespace bx {

namespace {

// A cgroup v2 quota "max 100000" or "150000 100000" as whole cores, rounded up; 0 when unbounded.
int quotaCores()
{
    std::ifstream file("/sys/fs/cgroup/cpu.max");
    std::string quota;
    double period = 0;
    if (!(file >> quota >> period) || quota == "max" || period <= 0)
        return 0;
    // stod throws on text that is no number, which then counts as no limit.
    try {
        return std::max(1, static_cast<int>(std::ceil(std::stod(quota) / period)));
    } catch (const std::exception&) {
        return 0;
    }
}

// Spins this many times on a flag before sleeping on it.
constexpr int spins = 200;

template <class Atomic, class Value> void waitWhile(const Atomic& flag, Value value)
{
    for (int k = 0; k < spins; ++k) {
        if (flag.load(std::memory_order_acquire) != value)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    // The acquire load that sees the flag change also makes visible what the other thread wrote
    // before changing it, such as body_ and active_.
    while (flag.load(std::memory_order_acquire) == value)
        flag.wait(value, std::memory_order_acquire);
}

}  // namespace

int ThreadTeam::usableCores()
{
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cores = CPU_COUNT(&set);
    // Reached when the affinity call fails; hardware_concurrency may report 0, so 1 is the floor.
    if (cores <= 0)
        cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const int quota = quotaCores(); quota > 0)
        cores = std::min(cores, quota);
    return cores;
}

ThreadTeam::ThreadTeam(int members)
{
    // The caller is a member too: a team of 4 starts three threads, numbered 1 to 3.
    const int others = std::max(1, members) - 1;
    workers_.reserve(static_cast<std::size_t>(others));
    for (int member = 1; member <= others; ++member)
        workers_.emplace_back([this, member] { work(member); });
}

ThreadTeam::~ThreadTeam()
{
    // stop_ is set before generation_ moves, or a woken worker could miss it and take the wake-up
    // for a run.
    stop_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_acq_rel);
    generation_.notify_all();
}

void ThreadTeam::work(int member)
{
    // Every worker answers every run, taking part or not, so that none lags a run behind.
    std::uint32_t seen = 0;
    for (;;) {
        waitWhile(generation_, seen);
        seen = generation_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_acquire))
            return;
        if (member < active_) {
            try {
                (*body_)(member);
            } catch (...) {
                // An exception leaving a thread's function would end the program; caught here, it
                // also lets the countdown below go on.
                record(std::current_exception());
            }
        }
        // Only the thread in run waits on running_, so one notification from the last worker is
        // enough.
        if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            running_.notify_one();
    }
}

void ThreadTeam::record(std::exception_ptr failure)
{
    const std::lock_guard lock(failureMutex_);
    // The first failure recorded is kept and later ones are dropped.
    if (!failure_)
        failure_ = failure;
}

void ThreadTeam::run(const std::function<void(int)>& body, int members)
{
    active_ = members <= 0 ? size() : std::min(members, size());
    failure_ = nullptr;
    if (active_ > 1) {
        body_ = &body;
        // The count covers idle workers as well: with 8 members and 3 active, seven answer. It
        // must be set before generation_ moves, as workers may count down at once.
        running_.store(size() - 1, std::memory_order_release);
        generation_.fetch_add(1, std::memory_order_acq_rel);
        generation_.notify_all();
    }
    try {
        body(0);
    } catch (...) {
        // Even if the caller's share fails, the wait below must happen, because workers still use
        // body through a pointer.
        record(std::current_exception());
    }
    if (active_ > 1)
        for (int left = running_.load(std::memory_order_acquire); left != 0;
             left = running_.load(std::memory_order_acquire))
            waitWhile(running_, left);
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ThreadTeam::forRanges(std::span<const std::size_t> bounds, int members,
                           const std::function<void(std::size_t, std::size_t, int)>& body)
{
    if (bounds.size() < 2)
        return;
    const std::size_t ranges = bounds.size() - 1;
    std::atomic<std::size_t> next{0};
    run(
        [&](int member) {
            // Each fetch_add yields a different range, so members that finish early take more; one
            // that throws takes no further ranges.
            for (std::size_t r = next.fetch_add(1, std::memory_order_relaxed); r < ranges;
                 r = next.fetch_add(1, std::memory_order_relaxed))
                body(bounds[r], bounds[r + 1], member);
        },
        std::min<int>(members <= 0 ? size() : members, static_cast<int>(ranges)));
}

}  // namespace bx
