// The force-directed iterations: the uniform grid against the loop over all pairs, bit for bit,
// and the behaviour of small cases.
#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/SpringEmbedder.h"
#include "bx/model/support/ThreadTeam.h"
#include "bx/model/support/Random.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include <sched.h>

namespace bx::test {
namespace {

using Springs = SpringEmbedder::Springs;
using Settings = SpringEmbedder::Settings;

// The iterations as written out over all pairs j > i: the reference for the grid.
int allPairsRun(std::vector<int>& x, std::vector<int>& y, const Springs& springs, Settings s, Random& random)
{
    // Each iteration sums all forces from the integer positions as they stood at its start, then
    // turns them into limited moves. The order of additions and of draws is part of the result:
    // single-precision sums depend on it, so reordering these loops would break the bit-for-bit
    // comparison.
    const std::size_t n = x.size();
    // An empty input has to leave here, since the mean move below divides by n and the final shift
    // takes the smallest element of each axis.
    if (n == 0)
        return 0;
    const int K = s.separation;
    // 64 bits, because three times a large separation does not fit an int.
    const std::int64_t R = 3 * static_cast<std::int64_t>(K);
    const float RR = static_cast<float>(static_cast<double>(R) * static_cast<double>(R));
    const float m = static_cast<float>(static_cast<double>(K) * 3 * 0.25);
    const float step = static_cast<float>(static_cast<double>(K) / 1000.0);
    // The limit of a move per axis is a whole number: K = 65 gives 32.5, cut to 32. K = 1 gives 0,
    // so nothing can move and the loop ends after one iteration.
    const float c = static_cast<float>(static_cast<int>(K * 0.5));
    // The squares are taken and added in double and only the sum is narrowed to float. The product
    // of two differences near 2^32 would not fit 64 bits as an integer.
    auto square = [](std::int64_t dx, std::int64_t dy) {
        return static_cast<float>(static_cast<double>(dx) * static_cast<double>(dx) +
                                  static_cast<double>(dy) * static_cast<double>(dy));
    };
    // Changes dx and dy in place when the two points coincide, so the caller's force takes the
    // direction of the random offset as well as its length. Each call for a coincident pair takes
    // two draws, X before Y; other pairs take none.
    auto distance = [&](std::int64_t& dx, std::int64_t& dy) {
        float d2 = square(dx, dy);
        if (d2 < 1) {
            dx = SpringEmbedder::randomOffset(K, random);
            dy = SpringEmbedder::randomOffset(K, random);
            d2 = square(dx, dy);
            // Both offsets may come out as 0. A squared distance of 1 then keeps the divisions
            // finite, and the force is still zero because dx and dy are.
            if (d2 == 0)
                d2 = 1;
        }
        return d2;
    };
    // The exact positions live in px and py across iterations, while x and y hold their whole
    // parts. Fractions of a unit therefore add up over several iterations instead of being lost
    // each time.
    std::vector<float> px(x.begin(), x.end()), py(y.begin(), y.end()), fx(n), fy(n);
    int iterations = 0;
    float total = 0;
    do {
        std::fill(fx.begin(), fx.end(), 0.0f);
        std::fill(fy.begin(), fy.end(), 0.0f);
        total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The push has the size m^2 / d: f is m^2 / d^2 and is multiplied by the difference,
            // which has length d. It acts on both ends with opposite signs, so each pair is
            // visited once.
            for (std::size_t j = i + 1; j < n; ++j) {
                std::int64_t dx = std::int64_t{x[j]} - x[i], dy = std::int64_t{y[j]} - y[i];
                const float d2 = distance(dx, dy);
                // Strictly less: a pair exactly at the cutoff is not pushed. The draws for a
                // coincident pair have been taken by then, whatever this test says.
                if (RR > d2) {
                    const float f = m * m / d2;
                    fx[i] -= static_cast<float>(dx) * f;
                    fy[i] -= static_cast<float>(dy) * f;
                    fx[j] += static_cast<float>(dx) * f;
                    fy[j] += static_cast<float>(dy) * f;
                }
            }
            // The springs of vertex i are the entries from start[i] up to start[i + 1], so start
            // needs n + 1 entries. Each entry pulls both of its ends. A spring between coincident
            // vertices takes two further draws of its own, after those of the pushes of vertex i.
            for (std::size_t e = springs.start[i]; e < springs.start[i + 1]; ++e) {
                const std::size_t o = springs.target[e];
                std::int64_t dx = std::int64_t{x[o]} - x[i], dy = std::int64_t{y[o]} - y[i];
                const float d2 = distance(dx, dy);
                // Beyond the cutoff the distance and its square are held at R and R^2, but dx and
                // dy are not. The pull then grows in proportion to the length: for K = 65, f =
                // (38025 - 2376.5625) / 48.75 / 195 = 3.75 per unit.
                const float D = d2 > RR ? static_cast<float>(R) : std::sqrt(d2);
                const float F = d2 > RR ? RR : d2;
                // Negative when the edge is shorter than m, in which case the spring pushes its
                // ends apart.
                const float f = ((F - m * m) / m) / D;
                fx[i] += static_cast<float>(dx) * f;
                fy[i] += static_cast<float>(dy) * f;
                fx[o] -= static_cast<float>(dx) * f;
                fy[o] -= static_cast<float>(dy) * f;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            // The move is limited along X first, then along Y, and the other component shrinks by
            // the same factor so that the direction is kept. That component must be scaled before
            // the limited one is overwritten, because the factor uses the old value.
            float mx = step * fx[j], my = step * fy[j];
            if (mx > c) {
                my *= c / mx;
                mx = c;
            } else if (mx < -c) {
                my *= c / -mx;
                mx = -c;
            }
            if (my > c) {
                mx *= c / my;
                my = c;
            } else if (my < -c) {
                mx *= c / -my;
                my = -c;
            }
            px[j] += mx;
            py[j] += my;
            total += std::sqrt(mx * mx + my * my);
        }
        // The whole positions change only here, after all moves are known. The casts cut towards
        // zero, so 204.75 becomes 204 and -1.03 becomes -1, and they need positions within the int
        // range.
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = static_cast<int>(px[j]);
            y[j] = static_cast<int>(py[j]);
        }
        // The limit is looked at after the pass, so at least one iteration runs even for a limit
        // of 0. Otherwise the loop goes on while the mean move per vertex exceeds half a unit.
        ++iterations;
    } while (total / static_cast<float>(n) > 0.5f && iterations < s.maxIterations);
    // The smallest X and the smallest Y may belong to different vertices; the shift puts the
    // bounding box's corner on the margins and leaves all differences as they are.
    const int minX = *std::min_element(x.begin(), x.end()), minY = *std::min_element(y.begin(), y.end());
    for (std::size_t j = 0; j < n; ++j) {
        x[j] += static_cast<int>(s.leftMargin) - minX;
        y[j] += static_cast<int>(s.topMargin) - minY;
    }
    return iterations;
}

Springs noSprings(std::size_t n)
{
    // A graph without edges, rather than empty springs, so that the result is built for n
    // vertices.
    return SpringEmbedder::springsFrom(LayoutGraph(n, {}));
}

// The starting positions and the edges of one test input; x[i] and y[i] belong to vertex i of the
// graph.
struct Case {
    std::vector<int> x, y;
    LayoutGraph graph;
};

// n vertices scattered over a square of the given side (some stacked on one point), with
// `edges` random edges including loops and parallel ones.
Case randomCase(Random& random, std::size_t n, int side, std::size_t edges)
{
    Case c;
    for (std::size_t i = 0; i < n; ++i) {
        // About one vertex in eight lands on (100, 100). Such a vertex takes no draws for its
        // coordinates, so the draws that follow depend on which vertices were stacked.
        const bool stacked = random.next() % 8 == 0;
        // Centred on the origin, so that cells on both sides of 0 are used.
        c.x.push_back(stacked ? 100 : random.next() % side - side / 2);
        c.y.push_back(stacked ? 100 : random.next() % side - side / 2);
    }
    // The ends are drawn independently, which is what lets loops and parallel edges occur. With
    // any edges at all, n must be at least 1 for the remainder.
    std::vector<LayoutGraph::EdgeEnds> list;
    for (std::size_t e = 0; e < edges; ++e)
        list.push_back(
            {e, static_cast<std::uint32_t>(random.next() % n), static_cast<std::uint32_t>(random.next() % n)});
    c.graph = LayoutGraph(n, list);
    return c;
}

TEST(SpringEmbedder, GridGivesExactlyTheAllPairsResult)
{
    Random draws;
    draws.reset(3);
    struct Shape {
        std::size_t n;
        int side;
        std::size_t edges;
        int separation;
        int maxIterations;
    };
    const Shape shapes[] = {
        {2, 10, 1, 65, 500},       {12, 200, 10, 65, 500}, {60, 3000, 60, 65, 200}, {80, 800, 160, 30, 100},
        {150, 20000, 200, 65, 60}, {40, 40, 10, 1, 50},    {50, 5000, 40, 400, 80},
    };
    // Four rounds for each of the seven shapes. The generator of the inputs runs on between
    // rounds, so the same shape gets new positions and edges each time.
    for (int round = 0; round < 28; ++round) {
        const Shape& shape = shapes[round % 7];
        const Case c = randomCase(draws, shape.n, shape.side, shape.edges);
        const Settings settings{shape.separation, shape.maxIterations, 50, 50};
        const Springs springs = SpringEmbedder::springsFrom(c.graph);
        std::vector<int> gx = c.x, gy = c.y, rx = c.x, ry = c.y;
        // Two fresh generators start in the same state, one for each run; sharing one would give
        // the second run other offsets.
        Random gridRandom, referenceRandom;
        const int gridIterations = SpringEmbedder(settings).run(gx, gy, springs, gridRandom);
        const int referenceIterations = allPairsRun(rx, ry, springs, settings, referenceRandom);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(gridIterations, referenceIterations);
        ASSERT_EQ(gx, rx);
        ASSERT_EQ(gy, ry);
        ASSERT_EQ(gridRandom.next(), referenceRandom.next());  // the same number of draws
    }
}

// Cases large enough to share the iterations out over the cores, including every vertex on one
// point.
TEST(SpringEmbedder, SharedOutIterationsGiveExactlyTheAllPairsResult)
{
    // Uniform and stacked inputs are built in the loop below, the latter with every vertex at
    // (1000, 1000); scattered ones come from randomCase.
    enum class Start { uniform, stacked, scattered };
    struct Row {
        const char* name;
        Start start;
        std::size_t n;
        std::size_t edges;
        int separation;
        int maxIterations;
    };
    // The reference's cost bounds these rows: 10000 vertices make 49,995,000 pairs per iteration,
    // hence only three iterations there.
    const Row rows[] = {
        {"random digraph m = 2n, 10^4 uniform over [0, 2000)^2", Start::uniform, 10000, 20000, 65, 3},
        {"all on one point", Start::stacked, 1500, 3000, 65, 25},
        {"all on one point, fewer edges", Start::stacked, 1200, 2400, 65, 6},
        {"scattered with stacks", Start::scattered, 2000, 4000, 65, 40},
        {"separation too large for single-precision squares", Start::scattered, 1500, 3000, 700, 20},
    };
    for (const Row& row : rows) {
        Random draws;
        // Reset for each row, so that a row's input does not depend on the rows before it.
        draws.reset(17);
        Case c;
        switch (row.start) {
        case Start::uniform:
        case Start::stacked: {
            for (std::size_t i = 0; i < row.n; ++i) {
                const bool stacked = row.start == Start::stacked;
                c.x.push_back(stacked ? 1000 : (draws.next() * 32768 + draws.next()) % 2000);
                c.y.push_back(stacked ? 1000 : (draws.next() * 32768 + draws.next()) % 2000);
            }
            std::vector<LayoutGraph::EdgeEnds> list;
            for (std::size_t e = 0; e < row.edges; ++e)
                list.push_back({e, static_cast<std::uint32_t>((draws.next() * 32768 + draws.next()) % row.n),
                                static_cast<std::uint32_t>((draws.next() * 32768 + draws.next()) % row.n)});
            c.graph = LayoutGraph(row.n, list);
            break;
        }
        case Start::scattered: c = randomCase(draws, row.n, 3000, row.edges); break;
        }
        Settings settings{row.separation, row.maxIterations, 50, 50};
        const Springs springs = SpringEmbedder::springsFrom(c.graph);
        std::vector<int> gx = c.x, gy = c.y, rx = c.x, ry = c.y;
        Random gridRandom, referenceRandom;
        const int gridIterations = SpringEmbedder(settings).run(gx, gy, springs, gridRandom);
        const int referenceIterations = allPairsRun(rx, ry, springs, settings, referenceRandom);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gridIterations, referenceIterations);
        EXPECT_EQ(gx, rx);
        EXPECT_EQ(gy, ry);
        EXPECT_EQ(gridRandom.next(), referenceRandom.next());  // the same number of draws
    }
}

// Every vertex on one point, so many that the first iteration takes more than 2^24 draws:
// the positions and the draws taken are the same on one thread, two and all of them.
TEST(SpringEmbedder, ThreadCountsGiveTheSameResultWithManyCoincidentPairs)
{
    const std::size_t n = 4200;  // n (n - 1) draws in the first iteration
    // 4200 * 4199 = 17,635,800, against 2^24 = 16,777,216. Each of the n (n - 1) / 2 pairs takes
    // two draws for its push; springs between different vertices come on top.
    ASSERT_GT(n * (n - 1), std::size_t{1} << 24);
    Random draws;
    draws.reset(29);
    std::vector<LayoutGraph::EdgeEnds> list;
    for (std::size_t e = 0; e < n; ++e)
        list.push_back({e, static_cast<std::uint32_t>(draws.next() % n), static_cast<std::uint32_t>(draws.next() % n)});
    const Springs springs = SpringEmbedder::springsFrom(LayoutGraph(n, list));
    std::vector<int> rx(n, 1000), ry(n, 1000);
    Random referenceRandom;
    const int referenceIterations = allPairsRun(rx, ry, springs, Settings{65, 2, 50, 50}, referenceRandom);
    // A thread count of 0 leaves the size of the team to the number of usable cores.
    for (int threads : {1, 2, 0}) {
        std::vector<int> x(n, 1000), y(n, 1000);
        Random random;
        const int iterations = SpringEmbedder(Settings{65, 2, 50, 50, threads}).run(x, y, springs, random);
        SCOPED_TRACE("threads " + std::to_string(threads));
        EXPECT_EQ(iterations, referenceIterations);
        EXPECT_EQ(x, rx);
        EXPECT_EQ(y, ry);
        // Comparing the whole state, not just the next value, shows that the generator ends at the
        // same place in its sequence.
        EXPECT_EQ(random.state(), referenceRandom.state());
    }
}

TEST(SpringEmbedder, StatisticsCountThePairsWithinTheCutoff)
{
    // Three vertices 100 apart on a line (R = 195): the two neighbouring pairs act, the outer
    // pair (200 apart) does not; all three pairs share touching cells.
    std::vector<int> x{0, 100, 200}, y{0, 0, 0};
    Settings settings;
    // With one iteration the counts describe the starting positions only.
    settings.maxIterations = 1;
    SpringEmbedder::Statistics statistics;
    Random random;
    SpringEmbedder(settings).run(x, y, noSprings(3), random, &statistics);
    EXPECT_EQ(statistics.iterations, 1u);
    EXPECT_EQ(statistics.pairsWithinCutoff, 2u);
    EXPECT_EQ(statistics.candidatePairs, 3u);
}

// The team has one thread per core the process may run on: a process held to two cores by its
// affinity mask gets two, whatever the machine has; a set count is kept.
TEST(SpringEmbedder, TheTeamFollowsTheAffinityMask)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 3)
        GTEST_SKIP() << "two cores or fewer: a mask of two tells nothing";
    // The first two cores of the present mask are taken, since a process may not be allowed to use
    // cores 0 and 1.
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            CPU_SET(cpu, &two);
    // Worked out before the mask is narrowed, in the parent; the child captures it and compares
    // against it.
    const int expected = std::min(2, ThreadTeam::usableCores());  // a CPU quota below two bounds it
    // Runs one iteration on three vertices and reports the team's size from the statistics.
    const auto teamOf = [](int threads) {
        std::vector<int> x{0, 100, 200}, y{0, 0, 0};
        Settings settings;
        settings.maxIterations = 1;
        settings.threads = threads;
        SpringEmbedder::Statistics statistics;
        Random random;
        SpringEmbedder(settings).run(x, y, noSprings(3), random, &statistics);
        return statistics.teamMembers;
    };
    // The mask is changed in a child process, so the tests that run afterwards in this one keep
    // all their cores.
    const bxtest::ChildOutcome outcome = bxtest::runInChild(
        [&]() -> std::string {
            if (sched_setaffinity(0, sizeof two, &two) != 0)
                return "sched_setaffinity failed";
            if (ThreadTeam::usableCores() != expected)
                return "usable cores " + std::to_string(ThreadTeam::usableCores());
            if (teamOf(0) != expected)
                return "a team of " + std::to_string(teamOf(0));
            // A set count is taken as it is, even above the two allowed cores and the three
            // vertices.
            if (teamOf(5) != 5)
                return "a team of " + std::to_string(teamOf(5)) + " where 5 were set";
            return {};
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(outcome.passed()) << outcome << "; expected a team of " << expected;
}

TEST(SpringEmbedder, SmallCasesGiveTheHandComputedPositions)
{
    // K = 65: R = 195, m = 48.75, s = 0.065, c = 32; a fresh generator draws 41, 18467, ...
    struct Row {
        const char* name;
        std::vector<int> x, y;
        std::vector<LayoutGraph::EdgeEnds> edges;
        int maxIterations;
        std::vector<int> wantX, wantY;
        int wantIterations;
        // The sequence goes 41, 18467, 6334, 26500, 19169. So 41 means no draws, 6334 one offset
        // of two draws, and 19169 two offsets: one for the push of the coincident pair and one for
        // the spring between the same two vertices.
        int nextDraw;  // the generator's next value: how many offsets were drawn
    };
    const Row rows[] = {
        // Offsets (-32, 4): push 2376.5625 / 1040 per unit, moves (4.75, -0.59) and back.
        {"coincident pair", {200, 200}, {200, 200}, {}, 1, {59, 50}, {50, 51}, 1, 6334},
        // Push 0.2377 x 100, pull ((10000 - m^2) / m) / 100 x 100: each end moves 8.62.
        {"edge 100 long", {0, 100}, {0, 0}, {{0, 0, 1}}, 1, {50, 133}, {50, 50}, 1, 41},
        // Raw move (-46.3, -15.4) limited to X = -32 keeping its direction: Y = -10.67.
        {"move limited along X", {0, 3}, {0, 1}, {}, 1, {50, 117}, {50, 71}, 1, 41},
        {"move limited along Y", {0, 1}, {0, 3}, {}, 1, {50, 71}, {50, 117}, 1, 41},
        {"move limited along Y only", {0, 2}, {0, 3}, {}, 1, {50, 94}, {50, 117}, 1, 41},
        {"edge settles", {0, 100}, {0, 0}, {{0, 0, 1}}, 500, {50, 115}, {50, 50}, 7, 41},
        {"coincident pair pulled by two edges",
         {0, 100, 100},
         {0, 0, 0},
         {{0, 0, 1}, {1, 2, 1}},
         1,
         {50, 137, 141},
         {50, 50, 50},
         1,
         19169},
    };
    for (const Row& row : rows) {
        std::vector<int> x = row.x, y = row.y;
        Settings settings;
        settings.maxIterations = row.maxIterations;
        Random random;
        const LayoutGraph graph(x.size(), row.edges);
        EXPECT_EQ(SpringEmbedder(settings).run(x, y, SpringEmbedder::springsFrom(graph), random), row.wantIterations)
            << row.name;
        EXPECT_EQ(x, row.wantX) << row.name;
        EXPECT_EQ(y, row.wantY) << row.name;
        EXPECT_EQ(random.next(), row.nextDraw) << row.name;
    }
}

TEST(SpringEmbedder, NoVerticesRunsNothing)
{
    std::vector<int> x, y;
    Random random;
    // The empty case reports 0 iterations, unlike any other input, which runs at least once.
    EXPECT_EQ(SpringEmbedder({}).run(x, y, noSprings(0), random), 0);
}

TEST(SpringEmbedder, OneVertexRunsOnceAndLandsOnTheMargins)
{
    std::vector<int> x{300}, y{-20};
    Random random;
    // A single vertex feels no force, so the mean move is 0 and the first iteration is the last;
    // only the shift to the margins changes the position.
    EXPECT_EQ(SpringEmbedder({}).run(x, y, noSprings(1), random), 1);
    EXPECT_EQ(x[0], 50);
    EXPECT_EQ(y[0], 50);
}

TEST(SpringEmbedder, CoincidentPairIsSeparatedInTheFirstIteration)
{
    std::vector<int> x{200, 200}, y{200, 200};
    Random random;
    Settings settings;
    settings.maxIterations = 1;
    SpringEmbedder(settings).run(x, y, noSprings(2), random);
    // A difference on one axis is enough, as an offset may be 0 on the other.
    EXPECT_TRUE(x[0] != x[1] || y[0] != y[1]);
}

TEST(SpringEmbedder, PairBeyondTheCutoffOnlyMovesToTheMargins)
{
    // 3K = 195; the pair is 400 apart.
    std::vector<int> x{300, 700}, y{90, 90};
    Random random;
    // Neither push nor spring acts, so the loop stops after one iteration with the gap of 400
    // intact.
    EXPECT_EQ(SpringEmbedder({}).run(x, y, noSprings(2), random), 1);
    EXPECT_EQ(x, (std::vector<int>{50, 450}));
    EXPECT_EQ(y, (std::vector<int>{50, 50}));
}

TEST(SpringEmbedder, EdgeSettlesWherePullBalancesPush)
{
    // The pull (d^2 - m^2) / m balances the push m^2 / d where d^3 - m^2 d - m^3 = 0: with the
    // rest length m = 48.75, d = 1.3247 m = 64.6.
    std::vector<int> x{100, 300}, y{100, 100};
    const LayoutGraph graph(2, {{0, 0, 1}});
    Random random;
    // The start, 200 apart, lies beyond the cutoff of 195, so at first only the pull acts: 3.75 *
    // 200 * 0.065 = 48.75, limited to 32 at each end, which leaves a gap of 136.
    SpringEmbedder({}).run(x, y, SpringEmbedder::springsFrom(graph), random);
    const double d = std::hypot(x[1] - x[0], y[1] - y[0]);
    // The tolerance covers the cut to whole positions and the stop at a mean move of half a unit,
    // short of exact balance.
    EXPECT_NEAR(d, 64.6, 1.5);
}

TEST(SpringEmbedder, NoVertexMovesMoreThanHalfTheSeparationPerIteration)
{
    Random draws;
    draws.reset(5);
    // Forty vertices in a square of side 30 push each other hard, so the limit of 32 is what
    // decides the moves.
    const Case c = randomCase(draws, 40, 30, 80);  // crowded: the raw moves are far above 32
    std::vector<int> x = c.x, y = c.y;
    Settings settings;
    settings.maxIterations = 1;
    settings.leftMargin = INT_MIN;  // unreachable margins: compare before the final shift
    Random random;
    std::vector<int> before = x;
    SpringEmbedder(settings).run(x, y, SpringEmbedder::springsFrom(c.graph), random);
    // The final shift moves every vertex alike; compare moves relative to vertex 0.
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_LE(std::abs((x[i] - x[0]) - (before[i] - before[0])), 2 * 32 + 1) << i;
}

TEST(SpringEmbedder, LoopsPullNothingAndEveryOtherEdgePullsOnce)
{
    // Two vertices 150 apart (inside the cutoff), one iteration: the gap left shows the pull.
    auto gapAfter = [](std::vector<LayoutGraph::EdgeEnds> edges) {
        std::vector<int> x{0, 150}, y{0, 0};
        Settings settings;
        settings.maxIterations = 1;
        Random random;
        SpringEmbedder(settings).run(x, y, SpringEmbedder::springsFrom(LayoutGraph(2, edges)), random);
        return x[1] - x[0];
    };
    // Without edges the push alone moves each end by 1.03 units, so the gap grows from 150 to 152.
    const int none = gapAfter({});
    EXPECT_EQ(gapAfter({{0, 0, 0}, {1, 1, 1}}), none);
    // One spring pulls each end by 26.83 against the push of 1.03, giving whole positions 25 and
    // 124 and a gap of 99.
    const int one = gapAfter({{0, 0, 1}});
    EXPECT_LT(one, none);
    // Parallel edges count separately. Two would move each end by 52.6, limited to 32, so the gap
    // is 86; the limit makes the second edge's effect smaller than the first's.
    const int two = gapAfter({{0, 0, 1}, {1, 0, 1}});
    EXPECT_LT(two, one);
    // Reversing an edge changes nothing, since a spring acts alike on both ends.
    EXPECT_EQ(gapAfter({{0, 0, 1}, {1, 1, 0}}), two);
}

TEST(SpringEmbedder, IterationLimitsZeroAndOneRunOnce)
{
    for (int limit : {0, 1}) {
        std::vector<int> x{0, 10, 20}, y{0, 0, 0};
        Settings settings;
        settings.maxIterations = limit;
        Random random;
        // The pushes at these distances would call for more iterations; the limit ends the run.
        EXPECT_EQ(SpringEmbedder(settings).run(x, y, noSprings(3), random), 1) << limit;
    }
}

TEST(SpringEmbedder, SeparationBelowOneIsRefused)
{
    for (int separation : {0, -5}) {
        Settings settings;
        settings.separation = separation;
        // The constructor itself refuses the value, before any positions are involved.
        EXPECT_THROW(SpringEmbedder{settings}, std::runtime_error) << separation;
    }
}

TEST(SpringEmbedder, ExtremeCoordinatesAndSeparationStayInRange)
{
    // Squares of these differences overflow 32 and 64 bits; positions saturate instead of
    // overflowing.
    std::vector<int> x{INT_MIN, INT_MAX, 0}, y{INT_MAX, INT_MIN, 0};
    const LayoutGraph graph(3, {{0, 0, 1}, {1, 1, 2}});
    Settings settings;
    // Three times this separation is 6,442,450,941, beyond 32 bits, so the cutoff is tested at its
    // largest as well.
    settings.separation = INT_MAX;
    settings.maxIterations = 3;
    Random random;
    SpringEmbedder(settings).run(x, y, SpringEmbedder::springsFrom(graph), random);
    // A smallest coordinate exactly on the margin, on both axes, shows that the final shift did
    // not wrap around.
    EXPECT_EQ(*std::min_element(x.begin(), x.end()), 50);
    EXPECT_EQ(*std::min_element(y.begin(), y.end()), 50);
}

}  // namespace
}  // namespace bx::test
