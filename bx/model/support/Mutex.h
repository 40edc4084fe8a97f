// A recursive lock and its scope guard.
#pragma once

#include <mutex>

namespace bx {

// The owning thread may lock again; each lock() needs its own unlock().
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    virtual ~Mutex() = default;

    virtual void lock();
    virtual void unlock();
    // Locks when free or held by this thread; false when another thread holds it.
    virtual bool try_lock();

private:
    std::recursive_mutex mutex_;
};

class ScopedLock {
public:
    explicit ScopedLock(Mutex& mutex);
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    virtual ~ScopedLock();

private:
    Mutex& mutex_;
};

}  // namespace bx
