/*
 * Holds the process-wide field separator in a relaxed atomic: threads may read or replace it
 * without a lock.
 */
#include "bx/model/support/ListSeparator.h"

#include <atomic>

namespace bx {

namespace {

std::atomic<char> separator{','};

}  // namespace

char listSeparator()
{
    return separator.load(std::memory_order_relaxed);
}

void setListSeparator(char value)
{
    separator.store(value, std::memory_order_relaxed);
}

}  // namespace bx
