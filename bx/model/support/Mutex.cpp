/*
 * Forwards locking to a recursive mutex, which the guard holds from construction to destruction.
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

ScopedLock::ScopedLock(Mutex& mutex) : mutex_(mutex)
{
    mutex_.lock();
}

ScopedLock::~ScopedLock()
{
    mutex_.unlock();
}

}  // namespace bx
