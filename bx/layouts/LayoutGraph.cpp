/*
 * Turns a graph of vertex and edge objects into adjacency lists over plain indices, packed into
 * one array with an offset per vertex. fromGraph fixes the numbering by the order of the member
 * vertices, translates both ends of every edge through a VertexIndex and hands the result to the
 * constructor, which sorts and packs it. The vertex vector it fills is the way back from index to
 * vertex, so callers must keep it in that order. indicesOf goes the other way, from vertices to
 * their indices.
 */
#include "bx/layouts/LayoutGraph.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace bx {

LayoutGraph::LayoutGraph(std::size_t vertexCount, std::vector<EdgeEnds> edges)
{
    // The fill loop below appends in this order, so sorting by id here is what puts every vertex's
    // list in ascending edge id.
    const auto byId = [](const EdgeEnds& a, const EdgeEnds& b) { return a.id < b.id; };
    if (!std::is_sorted(edges.begin(), edges.end(), byId))
        std::sort(edges.begin(), edges.end(), byId);
    start_.assign(vertexCount + 1, 0);
    for (const EdgeEnds& edge : edges) {
        // This test has to come before the counting, which would otherwise write outside start_.
        if (edge.first >= vertexCount || edge.second >= vertexCount)
            throw std::invalid_argument("LayoutGraph: edge end out of range");
        // Counts go one slot to the right, so the running sum leaves the begin of v in start_[v]
        // and its end in start_[v + 1]. With 3 vertices and the edges 0-1 and 1-1 the counts are
        // 0, 1, 2, 0 and the offsets 0, 1, 3, 3; vertex 2 gets an empty list.
        ++start_[edge.first + 1];
        if (edge.second != edge.first)
            ++start_[edge.second + 1];
    }
    for (std::size_t i = 0; i < vertexCount; ++i)
        start_[i + 1] += start_[i];
    incidences_.resize(start_[vertexCount]);
    // Write cursors per vertex, copied because start_ must keep the begin of each list.
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    for (const EdgeEnds& edge : edges) {
        const Incidence incidence{edge.id, edge.first, edge.second};
        incidences_[next[edge.first]++] = incidence;
        // The same loop test as in the counting pass; if the two differed, lists would run into
        // each other or keep unfilled entries.
        if (edge.second != edge.first)
            incidences_[next[edge.second]++] = incidence;
    }
}

namespace {

// Vertex -> place in `vertices`, through the vertex ids when they are dense enough for a table
// (they are for every graph of one space), else through a hash map.
class VertexIndex {
public:
    explicit VertexIndex(const std::vector<Vertex*>& vertices)
    {
        std::uint64_t largest = 0;
        for (const Vertex* v : vertices)
            largest = std::max(largest, v->id());
        // Keeps the table's size in proportion to the vertex count: 10 vertices allow ids up to
        // 1063, and an id of 1064 switches to the hash map.
        if (largest < 4 * static_cast<std::uint64_t>(vertices.size()) + 1024) {
            byId_.assign(static_cast<std::size_t>(largest) + 1, none);
            for (std::size_t i = 0; i < vertices.size(); ++i)
                byId_[static_cast<std::size_t>(vertices[i]->id())] = static_cast<std::uint32_t>(i);
            // Only a pointer is kept, so the vector must outlive the index and stay unchanged. A
            // null pointer marks the hash map mode in find().
            vertices_ = &vertices;
        } else {
            byAddress_.reserve(vertices.size());
            for (std::size_t i = 0; i < vertices.size(); ++i)
                byAddress_.emplace(vertices[i], static_cast<std::uint32_t>(i));
        }
    }

    // The place of a member, or none.
    std::uint32_t find(const Vertex* v) const
    {
        if (vertices_) {
            const std::uint64_t id = v->id();
            if (id >= byId_.size() || byId_[static_cast<std::size_t>(id)] == none)
                return none;
            const std::uint32_t i = byId_[static_cast<std::size_t>(id)];
            // An equal id does not prove membership; comparing the address rejects another vertex
            // that carries the same id.
            return (*vertices_)[i] == v ? i : none;
        }
        const auto found = byAddress_.find(v);
        return found == byAddress_.end() ? none : found->second;
    }

    static constexpr std::uint32_t none = UINT32_MAX;

private:
    const std::vector<Vertex*>* vertices_ = nullptr;
    std::vector<std::uint32_t> byId_;
    std::unordered_map<const Vertex*, std::uint32_t> byAddress_;
};

}  // namespace

LayoutGraph LayoutGraph::fromGraph(Graph& graph, std::vector<Vertex*>& vertices, const char* error)
{
    vertices = graph.memberVertices();
    const VertexIndex index(vertices);
    std::vector<EdgeEnds> ends;
    ends.reserve(graph.edgeCount());
    for (const auto& entry : graph.edgeMembers()) {
        const Edge* edge = entry.member;
        const std::uint32_t first = index.find(edge->first());
        const std::uint32_t second = index.find(edge->second());
        // By now `vertices` has already been replaced, so the caller sees the new member list even
        // when this throws.
        if (first == VertexIndex::none || second == VertexIndex::none)
            throw std::logic_error(error);
        ends.push_back({edge->id(), first, second});
    }
    return LayoutGraph(vertices.size(), std::move(ends));
}

bool LayoutGraph::isLeaf(std::uint32_t vertex) const
{
    // Stops at the second distinct neighbour. Edges 0-1, 0-1 and 0-0 leave vertex 0 a leaf, while
    // 0-1 and 0-2 do not.
    const auto edges = incident(vertex);
    if (edges.size() < 2)
        return true;
    bool haveNeighbour = false;
    std::uint32_t neighbour = 0;
    for (const Incidence& edge : edges) {
        if (edge.isLoop())
            continue;
        const std::uint32_t other = edge.otherEnd(vertex);
        if (haveNeighbour && other != neighbour)
            return false;
        haveNeighbour = true;
        neighbour = other;
    }
    return true;
}

std::vector<std::uint32_t> LayoutGraph::indicesOf(const std::vector<Vertex*>& vertices,
                                                  const std::vector<Vertex*>& wanted)
{
    std::unordered_map<const Vertex*, std::uint32_t> index;
    index.reserve(vertices.size());
    // emplace keeps the first place if a vertex occurs twice in `vertices`; a vertex repeated in
    // `wanted` simply yields its index again.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        index.emplace(vertices[i], static_cast<std::uint32_t>(i));
    std::vector<std::uint32_t> found;
    found.reserve(wanted.size());
    for (Vertex* vertex : wanted) {
        const auto at = index.find(vertex);
        if (at == index.end())
            throw std::runtime_error(vertexPropertiesNotFound);
        found.push_back(at->second);
    }
    return found;
}

}  // namespace bx
