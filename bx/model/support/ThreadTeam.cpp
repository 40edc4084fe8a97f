#include "bx/model/support/ThreadTeam.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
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
    try {
        return std::max(1, static_cast<int>(std::ceil(std::stod(quota) / period)));
    } catch (const std::exception&) {
        return 0;
    }
}

// How long a member spins on a flag before sleeping on it: longer than the serial steps between
// the runs of one iteration, so that the team is not woken for each; the spin yields the core
// to any other thread that is ready.
constexpr auto spinTime = std::chrono::microseconds(1000);
constexpr int pausesPerCheck = 64;

// Spins until ready() holds or the spin time is up; returns ready().
template <class Ready> bool spinUntil(Ready&& ready)
{
    const auto until = std::chrono::steady_clock::now() + spinTime;
    for (;;) {
        for (int k = 0; k < pausesPerCheck; ++k) {
            if (ready())
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until)
            return ready();
        std::this_thread::yield();
    }
}

template <class Atomic, class Value> void waitWhile(const Atomic& flag, Value value)
{
    if (spinUntil([&] { return flag.load(std::memory_order_acquire) != value; }))
        return;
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
    if (cores <= 0)
        cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const int quota = quotaCores(); quota > 0)
        cores = std::min(cores, quota);
    return cores;
}

// One call of forRanges: its ranges, the next one to claim, and the members working on it.
struct ThreadTeam::Job {
    std::span<const std::size_t> bounds;
    const std::function<void(std::size_t, std::size_t, int)>* body;
    int members;
    std::atomic<std::size_t> next{0};
    std::atomic<int> entered{0};  // workers inside; raised under the team's mutex
    std::mutex failureMutex;
    std::exception_ptr failure;

    void work(int member)
    {
        const std::size_t ranges = bounds.size() - 1;
        for (std::size_t r = next.fetch_add(1, std::memory_order_relaxed); r < ranges;
             r = next.fetch_add(1, std::memory_order_relaxed)) {
            try {
                (*body)(bounds[r], bounds[r + 1], member);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next.store(ranges, std::memory_order_relaxed);
            }
        }
    }
};

std::vector<std::size_t> ThreadTeam::fixedRanges(std::size_t count, std::size_t size)
{
    std::vector<std::size_t> bounds;
    for (std::size_t at = 0; at < count; at += std::max<std::size_t>(size, 1))
        bounds.push_back(at);
    bounds.push_back(count);
    return bounds;
}

ThreadTeam::ThreadTeam(int members)
{
    const int others = std::max(1, members) - 1;
    workers_.reserve(static_cast<std::size_t>(others));
    for (int member = 1; member <= others; ++member)
        workers_.emplace_back([this, member] { work(member); });
}

ThreadTeam::~ThreadTeam()
{
    stop_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_acq_rel);
    generation_.notify_all();
    // Joined here, while the flags, the mutex and the condition they use still stand: a member
    // may still be waking the last caller of forRanges.
    workers_.clear();
}

void ThreadTeam::work(int member)
{
    std::uint32_t seen = 0;
    for (;;) {
        waitWhile(generation_, seen);
        seen = generation_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_acquire))
            return;
        Job* job = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (job_ && member < job_->members) {
                job = job_;
                job->entered.fetch_add(1, std::memory_order_relaxed);
            }
        }
        if (!job)
            continue;
        job->work(member);
        // The job may be gone once the count reaches zero.
        if (job->entered.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            const std::lock_guard lock(mutex_);
            left_.notify_all();
        }
    }
}

void ThreadTeam::forRanges(std::span<const std::size_t> bounds, int members,
                           const std::function<void(std::size_t, std::size_t, int)>& body)
{
    if (bounds.size() < 2)
        return;
    Job job;
    job.bounds = bounds;
    job.body = &body;
    job.members = std::min<int>({members <= 0 ? size() : members, size(), static_cast<int>(bounds.size() - 1)});
    if (job.members > 1) {
        {
            const std::lock_guard lock(mutex_);
            job_ = &job;
        }
        generation_.fetch_add(1, std::memory_order_acq_rel);
        generation_.notify_all();
    }
    job.work(0);
    if (job.members > 1) {
        // Every range is taken: close the job and wait for the members still at theirs.
        {
            const std::lock_guard lock(mutex_);
            job_ = nullptr;
        }
        auto done = [&] { return job.entered.load(std::memory_order_acquire) == 0; };
        if (!spinUntil(done)) {
            std::unique_lock lock(mutex_);
            left_.wait(lock, done);
        }
    }
    if (job.failure)
        std::rethrow_exception(job.failure);
}

}  // namespace bx
