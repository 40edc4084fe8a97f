// The vertex and edge rows of the new-space wizard's vertices-and-edges page, without widgets: each
// row's values at the three levels, and for edges the two ends as vertex row numbers. A row's Id is
// its position, so deletions renumber by construction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bx {
class Random;
}

// The values of one element at one level, one text per schema entry, each written on its own (a
// value may hold the list separator).
using ValueTexts = std::vector<std::string>;

// The values of one element at space, graph and view level.
struct ElementValueTexts {
    ValueTexts space;
    ValueTexts graph;
    ValueTexts view;

    bool operator==(const ElementValueTexts&) const = default;
};

struct EdgeRow {
    std::int64_t v1 = 0;
    std::int64_t v2 = 0;
    ElementValueTexts values;

    bool operator==(const EdgeRow&) const = default;
};

// The values joined by ',' as the lists show them; empty for no values.
std::string JoinValueTexts(const ValueTexts& values);

// The vertex row that a generator value names among `vertexCount` rows: the smaller of
// vertexCount - 1 and r / (32767.0 / vertexCount) truncated toward zero, in double precision.
std::int64_t RandomEdgeEnd(std::int64_t vertexCount, int r);

class VertexEdgeRows {
public:
    std::int64_t vertexCount() const { return static_cast<std::int64_t>(m_vertices.size()); }
    std::int64_t edgeCount() const { return static_cast<std::int64_t>(m_edges.size()); }
    const std::vector<ElementValueTexts>& vertices() const { return m_vertices; }
    const std::vector<EdgeRow>& edges() const { return m_edges; }
    bool isVertexRow(std::int64_t id) const { return id >= 0 && id < vertexCount(); }

    // Appends `count` vertex rows with the same values (none for a count of 0 or less).
    void appendVertices(std::int64_t count, const ElementValueTexts& values);
    void appendEdge(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values);
    void setVertexValues(std::int64_t id, ElementValueTexts values);
    void setEdge(std::int64_t id, std::int64_t v1, std::int64_t v2, ElementValueTexts values);

    // Deletes vertex row s and every edge row that ends at it; the ends above s move down by one.
    // One pass over the edge rows.
    void deleteVertex(std::int64_t s);
    void deleteEdge(std::int64_t s);

    // The three ways of adding an edge: `count` times two new vertex rows and an edge between them;
    // an edge between two existing rows (false, nothing added, when either end names no row); two
    // new vertex rows and an edge between them.
    void addEdgesWithNewVertices(std::int64_t count, const ElementValueTexts& values);
    bool addEdgeBetween(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values);
    void addEdgeWithNewVertices(const ElementValueTexts& values);

    // Appends `vertices` rows, then `edges` edges between random rows, each end drawn from the
    // generator (first end, then second). Without any vertex row no edge is added.
    void generateRandomGraph(std::int64_t vertices, std::int64_t edges, bx::Random& random);

private:
    std::vector<ElementValueTexts> m_vertices;
    std::vector<EdgeRow> m_edges;
};
