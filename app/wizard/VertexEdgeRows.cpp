/*
 * Edits the vertex and edge rows while keeping the edge ends in step with the vertex positions.
 * Every way of adding an edge ends in appendEdge, which stores the ends unchecked, so its callers
 * supply ends that name rows. Deleting a vertex renumbers the ends that lie above it.
 */
#include "app/wizard/VertexEdgeRows.h"

#include "bx/model/support/Random.h"

#include <algorithm>

// An empty text keeps its place, so "a", "", "b" gives "a,,b". Commas inside a value are not
// escaped, so the result cannot be split back reliably.
std::string JoinValueTexts(const ValueTexts& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += values[i];
    }
    return text;
}

// With 10 vertices x is 3276.7: r = 16384 gives 5, and r = 32767 would reach 10, which the minimum
// holds at 9. A count of 0 would give -1, so callers rule it out first.
std::int64_t RandomEdgeEnd(std::int64_t vertexCount, int r)
{
    const double x = static_cast<double>(bx::Random::max) / static_cast<double>(vertexCount);
    const double scaled = static_cast<double>(r) / x;
    return std::min<std::int64_t>(vertexCount - 1, static_cast<std::int64_t>(scaled));
}

void VertexEdgeRows::appendVertices(std::int64_t count, const ElementValueTexts& values)
{
    if (count <= 0)
        return;
    m_vertices.insert(m_vertices.end(), static_cast<std::size_t>(count), values);
}

void VertexEdgeRows::appendEdge(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values)
{
    m_edges.push_back(EdgeRow{v1, v2, values});
}

void VertexEdgeRows::setVertexValues(std::int64_t id, ElementValueTexts values)
{
    m_vertices.at(static_cast<std::size_t>(id)) = std::move(values);
}

// An id that names no row makes at() throw std::out_of_range; the ends are not checked here.
void VertexEdgeRows::setEdge(std::int64_t id, std::int64_t v1, std::int64_t v2, ElementValueTexts values)
{
    m_edges.at(static_cast<std::size_t>(id)) = EdgeRow{v1, v2, std::move(values)};
}

void VertexEdgeRows::deleteVertex(std::int64_t s)
{
    if (!isVertexRow(s))
        return;
    m_vertices.erase(m_vertices.begin() + s);
    // Deleting row 2 drops edge (2, 5), turns (1, 5) into (1, 4) and leaves (0, 1) as it is.
    const auto endsAtS = [s](EdgeRow& edge) {
        if (edge.v1 == s || edge.v2 == s)
            return true;
        if (edge.v1 > s)
            --edge.v1;
        if (edge.v2 > s)
            --edge.v2;
        return false;
    };
    m_edges.erase(std::remove_if(m_edges.begin(), m_edges.end(), endsAtS), m_edges.end());
}

void VertexEdgeRows::deleteEdge(std::int64_t s)
{
    if (s < 0 || s >= edgeCount())
        return;
    m_edges.erase(m_edges.begin() + s);
}

void VertexEdgeRows::addEdgesWithNewVertices(std::int64_t count, const ElementValueTexts& values)
{
    for (std::int64_t i = 0; i < count; ++i)
        addEdgeWithNewVertices(values);
}

bool VertexEdgeRows::addEdgeBetween(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values)
{
    if (!isVertexRow(v1) || !isVertexRow(v2))
        return false;
    appendEdge(v1, v2, values);
    return true;
}

void VertexEdgeRows::addEdgeWithNewVertices(const ElementValueTexts& values)
{
    // Taken before the append, so it is the Id of the first new row: with 3 rows the edge joins 3
    // and 4. The values belong to the edge; the new vertices get no texts.
    const std::int64_t v = vertexCount();
    appendVertices(2, ElementValueTexts{});
    appendEdge(v, v + 1, values);
}

void VertexEdgeRows::generateRandomGraph(std::int64_t vertices, std::int64_t edges, bx::Random& random)
{
    appendVertices(vertices, ElementValueTexts{});
    // Counts the earlier rows too, so random edges may also end at vertices that were there
    // before. Loops and repeated edges can occur.
    const std::int64_t n = vertexCount();
    if (n == 0 || edges <= 0)
        return;
    m_edges.reserve(m_edges.size() + static_cast<std::size_t>(edges));
    for (std::int64_t i = 0; i < edges; ++i) {
        // Two statements fix the order of the draws; as arguments of one call their order would be
        // unspecified.
        const int r1 = random.next();
        const int r2 = random.next();
        appendEdge(RandomEdgeEnd(n, r1), RandomEdgeEnd(n, r2), ElementValueTexts{});
    }
}
