// bx::LayoutGraph: a graph's structure as plain indices, the input of the layout algorithms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bx {

class Graph;
class Vertex;

// Vertices are numbered 0..n-1 in the graph's vertex order. Each vertex lists its incident
// edges once each (a loop once), in ascending edge id, as the graph's incidence lists do.
class LayoutGraph {
public:
    struct Incidence {
        std::uint64_t edgeId = 0;
        std::uint32_t first = 0;   // index of the edge's first vertex
        std::uint32_t second = 0;  // index of the edge's second vertex

        bool isLoop() const { return first == second; }
        // The other end seen from `from`, or `from` itself for a loop.
        std::uint32_t otherEnd(std::uint32_t from) const { return first == from ? second : first; }
    };
    struct EdgeEnds {
        std::uint64_t id = 0;
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    LayoutGraph() = default;
    // Builds the incidence lists of `vertexCount` vertices from edges in any order;
    // std::invalid_argument when an end is not below the vertex count.
    LayoutGraph(std::size_t vertexCount, std::vector<EdgeEnds> edges);

    // The structure of a graph's members; `vertices` receives the members in vertex order. std::logic_error with `error` as its text when an edge end is not
    // a member of the graph.
    static LayoutGraph fromGraph(Graph& graph, std::vector<Vertex*>& vertices, const char* error);
    // The positions in `vertices` of each of `wanted`, in order; "Vertex properties not found"
    // (std::runtime_error) when one of them is not there.
    static std::vector<std::uint32_t> indicesOf(const std::vector<Vertex*>& vertices,
                                                const std::vector<Vertex*>& wanted);

    std::size_t vertexCount() const { return start_.empty() ? 0 : start_.size() - 1; }
    std::span<const Incidence> incident(std::uint32_t vertex) const
    {
        return {incidences_.data() + start_[vertex], incidences_.data() + start_[vertex + 1]};
    }
    // A vertex with at most one neighbour other than itself (loops and parallel edges to one
    // neighbour do not count twice).
    bool isLeaf(std::uint32_t vertex) const;

private:
    std::vector<std::size_t> start_;  // n + 1 offsets into incidences_
    std::vector<Incidence> incidences_;
};

}  // namespace bx
