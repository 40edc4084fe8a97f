// The thread team: every member runs, ranges cover the work once, failures come back.
#include "bx/model/support/ThreadTeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace bx::test {
namespace {

TEST(ThreadTeam, UsesAtLeastOneCore)
{
    EXPECT_GE(ThreadTeam::usableCores(), 1);
}

TEST(ThreadTeam, OnlyTheMembersAskedForTakePart)
{
    ThreadTeam team(4);
    ASSERT_EQ(team.size(), 4);
    // 201 bounds from 0 to 200 describe 200 ranges of one item each, since every neighbouring pair
    // is one range.
    std::vector<std::size_t> bounds(201);
    std::iota(bounds.begin(), bounds.end(), 0);
    // A member count of 0 asks for the whole team, hence the limit of 4 below.
    for (int members : {1, 2, 0}) {
        for (int round = 0; round < 20; ++round) {
            std::atomic<int> ranges{0}, highest{0};
            team.forRanges(bounds, members, [&](std::size_t, std::size_t, int member) {
                ++ranges;
                // Atomic maximum: a failed exchange reloads seen, so the loop ends once this
                // member's number is stored or another thread has recorded one at least as high.
                for (int seen = highest.load(); member > seen && !highest.compare_exchange_weak(seen, member);) {
                }
            });
            EXPECT_EQ(ranges.load(), 200) << members;
            EXPECT_LT(highest.load(), members == 0 ? 4 : members) << members;
        }
    }
}

TEST(ThreadTeam, RangesCoverEveryItemOnce)
{
    ThreadTeam team(3);
    // Weights from 0 to large: the ranges still cover [0, count) in order.
    const std::size_t count = 1000;
    // Every seventh item weighs 1000 and the others 0 to 2, so equal weight does not mean equal
    // item counts. Twelve ranges at most give thirteen bounds at most.
    const auto bounds = ThreadTeam::evenRanges(count, 12, [](std::size_t i) { return i % 7 == 0 ? 1000 : i % 3; });
    ASSERT_GE(bounds.size(), 2u);
    EXPECT_LE(bounds.size(), 13u);
    EXPECT_EQ(bounds.front(), 0u);
    EXPECT_EQ(bounds.back(), count);
    EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
    // The counters are atomic because several members write to the vector at once. It gets its
    // full size here, as atomics cannot be moved by later growth.
    std::vector<std::atomic<int>> seen(count);
    team.forRanges(bounds, 0, [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i)
            ++seen[i];
    });
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(seen[i].load(), 1) << i;
    // Without items evenRanges still gives one empty range, {0, 0}, while fixedRanges gives the
    // single bound 0 and so no range. Ten items in fours end with a short range 8 to 10; eight
    // items add no empty one.
    EXPECT_EQ(ThreadTeam::evenRanges(0, 4, [](std::size_t) { return 1; }), (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(ThreadTeam::fixedRanges(10, 4), (std::vector<std::size_t>{0, 4, 8, 10}));
    EXPECT_EQ(ThreadTeam::fixedRanges(8, 4), (std::vector<std::size_t>{0, 4, 8}));
    EXPECT_EQ(ThreadTeam::fixedRanges(0, 4), (std::vector<std::size_t>{0}));
}

TEST(ThreadTeam, FailureOfAnyRangeIsRaisedAfterTheRun)
{
    ThreadTeam team(3);
    std::vector<std::size_t> bounds(31);
    std::iota(bounds.begin(), bounds.end(), 0);
    // Each range holds one item, so begin names the range: the first, one in between and the last
    // of 30 fail in turn.
    for (std::size_t failing : {0u, 7u, 29u}) {
        EXPECT_THROW(team.forRanges(bounds, 0,
                                    [&](std::size_t begin, std::size_t, int) {
                                        if (begin == failing)
                                            throw std::runtime_error("failed");
                                    }),
                     std::runtime_error)
            << failing;
    }
    // The team still works after a failure.
    std::atomic<int> ranges{0};
    team.forRanges(bounds, 0, [&](std::size_t, std::size_t, int) { ++ranges; });
    EXPECT_EQ(ranges.load(), 30);
}

}  // namespace
}  // namespace bx::test
