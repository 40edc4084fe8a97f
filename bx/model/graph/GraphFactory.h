// bx::GraphFactory: makes the graphs of a space and keeps the list of them.
#pragma once

#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Graph.h"

#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <vector>

class TiXmlElement;

namespace bx {
class XmlPieces;
}

namespace bx {

class VertexFactory;

// Graphs take their ids from the vertex factory's sequence and are owned by it; this factory
// only lists them, in the order of creation.
class GraphFactory {
public:
    // The vertex factory and the schemas are shared: they must outlive this factory.
    GraphFactory(VertexFactory& vertexFactory, const FormalProperties& graphSchema,
                 const FormalProperties& graphVertexSchema, const FormalProperties& graphEdgeSchema);
    virtual ~GraphFactory();

    GraphFactory(const GraphFactory&) = delete;
    GraphFactory& operator=(const GraphFactory&) = delete;

    // A new graph with id = the vertex factory's count, vertex-level values of the vertex
    // schema and graph-level values of the graph schema; registered as a vertex of the space.
    Graph* createGraph();
    // The graph with that id, or null (also for the id of a plain vertex).
    Graph* findGraph(std::uint64_t id) const;
    // Forgets every graph; call it whenever the vertex factory is cleared.
    void clear();

    std::size_t count() const { return graphs_.size(); }
    const std::vector<Graph*>& graphs() const { return graphs_; }
    const FormalProperties& graphSchema() const { return *graphSchema_; }
    const FormalProperties& graphVertexSchema() const { return *graphVertexSchema_; }
    const FormalProperties& graphEdgeSchema() const { return *graphEdgeSchema_; }

    // The number of graphs, then per graph a line break and its graph record.
    virtual void writeText(std::ostream& out) const;
    // <GraphFactory Count>, then one Graph record per graph.
    virtual void writeXml(XmlPieces& out) const;

private:
    VertexFactory* vertexFactory_;
    const FormalProperties* graphSchema_;
    const FormalProperties* graphVertexSchema_;
    const FormalProperties* graphEdgeSchema_;
    std::vector<Graph*> graphs_;
    std::unordered_map<std::uint64_t, Graph*> byId_;
};

}  // namespace bx
