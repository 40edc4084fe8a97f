/*
 * Forwards to a std::recursive_mutex; ScopedLock holds the lock from construction to destruction,
 * so guards may nest on one thread.
 */
#include "bx/model/support/Mutex.h"

namespace bx {

void Mutex::lock()
{
    mutex_.lock();
}

void Mutex::unlock()
{
    mutex_.unlock();
}

bool Mutex::try_lock()
{
    return mutex_.try_lock();
}

ScopedLock::ScopedLock(Mutex& mutex) : mutex_(mutex)
{
    mutex_.lock();
}

ScopedLock::~ScopedLock()
{
    mutex_.unlock();
}

}  // namespace bx
