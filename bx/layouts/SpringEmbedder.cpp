/*
 * Iterates forces and moves until the vertices settle, then shifts the result onto the margins.
 * run() keeps float positions beside the caller's integer arrays: moves add up in the floats, and
 * moveAll() rewrites the integers from them after each force computation. The forces of a round
 * are complete before the first vertex moves, so they do not depend on the order of moving.
 */
#include "bx/layouts/SpringEmbedder.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/SpringForces.h"
#include "bx/model/support/ThreadTeam.h"
#include "bx/geometry/IntGeometry.h"
#include "bx/model/support/Random.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

namespace bx {

namespace {

// The move of every vertex, limited to the box [-c, c]^2 keeping its direction, and its length.
float moveOf(const SpringConstants& c, float dispX, float dispY, float& posX, float& posY)
{
    // Limits a to [-c, c] and scales b alike.
    auto limit = [&](float& a, float& b) {
        if (a > c.maxMove) {
            b *= c.maxMove / a;
            a = c.maxMove;
        } else if (a < -c.maxMove) {
            b *= c.maxMove / -a;
            a = -c.maxMove;
        }
    };
    float mx = c.step * dispX, my = c.step * dispY;
    // Two passes suffice because the second can only shrink mx. With a limit of 32.5, (50, 100)
    // becomes (32.5, 65) and then (16.25, 32.5).
    limit(mx, my);
    limit(my, mx);
    posX += mx;
    posY += my;
    return std::sqrt(mx * mx + my * my);
}

// Moves every vertex and writes its new integer position; returns the sum of the move lengths
// in vertex order.
float moveAll(const SpringConstants& c, const std::vector<float>& dispX, const std::vector<float>& dispY,
              std::vector<float>& posX, std::vector<float>& posY, std::vector<int>& x, std::vector<int>& y,
              std::vector<float>& moved, ThreadTeam& team)
{
    const std::size_t n = x.size();
    // Ranges large enough that small graphs stay on one thread.
    team.forRanges(ThreadTeam::fixedRanges(n, 1024), 0, [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t j = begin; j < end; ++j) {
            moved[j] = moveOf(c, dispX[j], dispY[j], posX[j], posY[j]);
            // The fraction dropped here stays in posX and posY, so moves below one unit still add
            // up over the rounds.
            x[j] = truncToInt(posX[j]);
            y[j] = truncToInt(posY[j]);
        }
    });
    // Float sums depend on the order of adding, so the total, which decides when run() stops, is
    // formed outside the threaded ranges.
    float total = 0.0f;
    for (float length : moved)
        total += length;
    return total;
}

}  // namespace

SpringEmbedder::Springs SpringEmbedder::springsFrom(const LayoutGraph& graph)
{
    Springs springs;
    const std::size_t n = graph.vertexCount();
    springs.start.assign(n + 1, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        // An edge is listed at both ends, and testing its first end takes it once. Edges 0-1 and
        // 2-0 over three vertices give start 0, 1, 1, 2 and target 1, 0.
        for (const LayoutGraph::Incidence& edge : graph.incident(i))
            if (!edge.isLoop() && edge.first == i)
                springs.target.push_back(edge.second);
        springs.start[i + 1] = springs.target.size();
    }
    return springs;
}

SpringEmbedder::SpringEmbedder(Settings settings) : settings_(settings)
{
    if (settings.separation < 1)
        throw std::runtime_error("ForceDirectedLayout error: the separation must be at least 1");
}

int SpringEmbedder::offsetFromDraw(int separation, int draw)
{
    const float k = static_cast<float>(separation);
    const float r = static_cast<float>(draw);
    // Spreads the draws about evenly around 0: at separation 65, draw 0 gives -32 and draw 32767
    // gives 32.
    return truncToInt(r * k / 32767.0f - k * 0.5f + 0.1f);
}

int SpringEmbedder::randomOffset(int separation, Random& random)
{
    return offsetFromDraw(separation, random.next());
}

int SpringEmbedder::run(std::vector<int>& x, std::vector<int>& y, const Springs& springs, Random& random,
                        Statistics* statistics) const
{
    const std::size_t n = x.size();
    // The minimum searches at the end need at least one vertex.
    if (n == 0)
        return 0;
    if (n > std::numeric_limits<std::uint32_t>::max() - 1 ||
        springs.target.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("ForceDirectedLayout error: the graph is too large");
    const SpringConstants c = SpringConstants::of(settings_.separation);
    std::vector<float> posX(x.begin(), x.end()), posY(y.begin(), y.end());
    std::vector<float> dispX(n), dispY(n), moved(n);
    const SpringForces::Incoming incoming = SpringForces::incomingOf(springs, n);
    ThreadTeam team(settings_.threads > 0 ? settings_.threads : ThreadTeam::usableCores());
    if (statistics)
        statistics->teamMembers = team.size();
    SpringForces forces(c, settings_.separation, x, y, springs, incoming, team);

    int iterations = 0;
    for (;;) {
        forces.compute(dispX, dispY, random, statistics);
        const float total = moveAll(c, dispX, dispY, posX, posY, x, y, moved, team);
        ++iterations;
        // Tested after the round, so one runs even with a limit of 0. Ten vertices moving 5 in
        // total have a mean of 0.5 and stop; a NaN total fails the comparison and stops too.
        if (!(total / static_cast<float>(n) > 0.5f && iterations < settings_.maxIterations))
            break;
    }
    if (statistics)
        statistics->iterations += static_cast<std::uint64_t>(iterations);

    const int minX = *std::min_element(x.begin(), x.end());
    const int minY = *std::min_element(y.begin(), y.end());
    for (std::size_t j = 0; j < n; ++j) {
        // Adding in 64 bits lets the clamp see a sum beyond the int range instead of a wrapped
        // one. A minimum of -30 and a margin of 50 take 10 to 90.
        if (minX != settings_.leftMargin)
            x[j] = clampToInt(std::int64_t{x[j]} + settings_.leftMargin - minX);
        if (minY != settings_.topMargin)
            y[j] = clampToInt(std::int64_t{y[j]} + settings_.topMargin - minY);
    }
    return iterations;
}

}  // namespace bx
