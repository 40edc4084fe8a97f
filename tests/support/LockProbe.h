// A test helper: whether a mutex is held, as a thread other than the caller finds it.
#pragma once

#include "bx/model/support/Mutex.h"

#include <thread>

namespace bx::test {

// True when another thread holds the mutex (the caller's own hold counts too: it is not the
// probing thread's).
inline bool heldForAnotherThread(Mutex& mutex)
{
    bool got = false;
    std::thread other([&] {
        got = mutex.try_lock();
        if (got)
            mutex.unlock();
    });
    other.join();
    return !got;
}

}  // namespace bx::test
