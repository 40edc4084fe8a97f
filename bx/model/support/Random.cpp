/*
 * Steps a linear congruential state modulo 2^32; from state 1 the first value is 41.
 */
#include "bx/model/support/Random.h"

namespace bx {

int Random::next()
{
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

Random& Random::shared()
{
    static Random generator;
    return generator;
}

}  // namespace bx
