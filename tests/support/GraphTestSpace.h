// A small space of schemas and factories for the graph tests.
#pragma once

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/EdgeFactory.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/GraphFactory.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/graph/VertexFactory.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bx::test {

// Which visited flag the graph-vertex schema carries.
enum class Flag { V1, Visited, None };

struct GraphTestSpace {
    explicit GraphTestSpace(Flag flag = Flag::V1)
    {
        if (flag == Flag::Visited)
            graphVertexSchema.add(Visited());
        graphVertexSchema.add(_I1());
        if (flag == Flag::V1)
            graphVertexSchema.add(_V1());
        graphEdgeSchema.add(Weight());
    }

    // A graph over `vertexCount` new vertices with the given edges (pairs of vertex indices).
    Graph* makeGraph(std::size_t vertexCount, const std::vector<std::pair<int, int>>& edgeList)
    {
        Graph* graph = graphs.createGraph();
        made.clear();
        for (std::size_t i = 0; i < vertexCount; ++i) {
            made.push_back(vertices.createVertex());
            graph->addVertex(made.back());
        }
        madeEdges.clear();
        for (auto [from, to] : edgeList) {
            madeEdges.push_back(edges.createEdge(made[from], made[to]));
            graph->addEdge(madeEdges.back());
        }
        return graph;
    }

    // Positions in `made` of the given vertices (-1 for one not made by the last makeGraph).
    template <class Range> std::vector<int> indices(const Range& list) const
    {
        std::vector<int> result;
        for (const Vertex* vertex : list) {
            int position = -1;
            for (std::size_t i = 0; i < made.size(); ++i)
                if (made[i] == vertex)
                    position = static_cast<int>(i);
            result.push_back(position);
        }
        return result;
    }

    bool visited(Graph& graph, Vertex* vertex)
    {
        return dynamic_cast<Visited*>(graph.getVertexProperties(vertex).getProperty(graph.getVisitedIndex()))->value();
    }

    FormalProperties vertexSchema;
    FormalProperties edgeSchema;
    FormalProperties graphSchema;
    FormalProperties graphVertexSchema;
    FormalProperties graphEdgeSchema;
    VertexFactory vertices{vertexSchema};
    EdgeFactory edges{vertices, edgeSchema};
    GraphFactory graphs{vertices, graphSchema, graphVertexSchema, graphEdgeSchema};
    std::vector<Vertex*> made;     // vertices of the last makeGraph, by index
    std::vector<Edge*> madeEdges;  // edges of the last makeGraph, by index
};

// Ids of a list of vertices, for readable expectations.
template <class Range> std::vector<std::uint64_t> idsOf(const Range& range)
{
    std::vector<std::uint64_t> ids;
    for (const auto* element : range)
        ids.push_back(element->id());
    return ids;
}

}  // namespace bx::test
