// The thread team: every member runs, ranges cover the work once, failures come back.
#include "bx/layouts/ThreadTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace bx::test {
namespace {

// Runs small teams of 3 and 4 members and counts calls in atomics, since members may run at the
// same time. Ranges come from evenRanges and go through forRanges, so one test covers both the
// split and its use. The counts are read only after a run has returned.
TEST(ThreadTeam, UsesAtLeastOneCore)
{
    EXPECT_GE(ThreadTeam::usableCores(), 1);
}

TEST(ThreadTeam, EveryMemberRunsOncePerRun)
{
    ThreadTeam team(4);
    ASSERT_EQ(team.size(), 4);
    for (int members : {0, 1, 3}) {
        std::vector<std::atomic<int>> runs(4);
        for (int round = 0; round < 50; ++round)
            team.run([&](int member) { ++runs[static_cast<std::size_t>(member)]; }, members);
        // 0 members stands for the whole team. With 3, members 0 to 2 reach 50 and member 3 stays
        // at 0.
        const int active = members == 0 ? 4 : members;
        for (int member = 0; member < 4; ++member)
            EXPECT_EQ(runs[static_cast<std::size_t>(member)].load(), member < active ? 50 : 0)
                << members << " " << member;
    }
}

TEST(ThreadTeam, RangesCoverEveryItemOnce)
{
    ThreadTeam team(3);
    // Weights from 0 to large: the ranges still cover [0, count) in order.
    const std::size_t count = 1000;
    // Every seventh weight is 1000 and the rest are 0, 1 or 2, so even weight means uneven item
    // counts. Twelve ranges have at most 13 bounds.
    const auto bounds = ThreadTeam::evenRanges(count, 12, [](std::size_t i) { return i % 7 == 0 ? 1000 : i % 3; });
    ASSERT_GE(bounds.size(), 2u);
    EXPECT_LE(bounds.size(), 13u);
    EXPECT_EQ(bounds.front(), 0u);
    EXPECT_EQ(bounds.back(), count);
    EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
    std::vector<std::atomic<int>> seen(count);
    team.forRanges(bounds, 0, [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i)
            ++seen[i];
    });
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(seen[i].load(), 1) << i;
    EXPECT_EQ(ThreadTeam::evenRanges(0, 4, [](std::size_t) { return 1; }), (std::vector<std::size_t>{0, 0}));
}

TEST(ThreadTeam, FailureOfAnyMemberIsRaisedAfterTheRun)
{
    ThreadTeam team(3);
    for (int failing = 0; failing < 3; ++failing) {
        std::atomic<int> finished{0};
        EXPECT_THROW(team.run([&](int member) {
            if (member == failing)
                throw std::runtime_error("failed");
            ++finished;
        }),
                     std::runtime_error);
        // With one of three failing, the other two must still finish before the error is raised.
        EXPECT_EQ(finished.load(), 2);
    }
    // The team still works after a failure.
    std::atomic<int> runs{0};
    team.run([&](int) { ++runs; });
    EXPECT_EQ(runs.load(), 3);
}

}  // namespace
}  // namespace bx::test
