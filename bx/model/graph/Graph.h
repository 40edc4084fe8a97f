// bx::Graph: a vertex that groups member vertices and edges and owns their graph-level values.
#pragma once

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/MemberTable.h"
#include "bx/model/support/Subject.h"
#include "bx/model/graph/Vertex.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class TiXmlElement;
class TiXmlNode;

namespace bx {
class XmlPieces;
}

namespace bx {

class Component;
class Edge;
class Space;
class SpanningTree;
class Visitor;

// The errors of a lookup of members' graph-level values, raised by the graph and the code that
// walks its members.
inline constexpr const char* vertexPropertiesNotFound = "Vertex properties not found";
inline constexpr const char* edgePropertiesNotFound = "Edge properties not found";
inline constexpr const char* visitedPropertyNotFound = "Visited vertex property not found at graph level";

// A graph refers to its members and never owns them (the space's factories do). It owns the
// members' graph-level values, its own graph-level values, the incident-edge lists and the
// caches of its components and spanning trees. Members are kept in insertion order.
class Graph : public Vertex, public Subject {
public:
    struct VertexInfo {
        // The member's graph-vertex values; owned by the graph through `ownedProperties`,
        // borrowed from the parent in a subgraph.
        ActualProperties* properties = nullptr;
        // Every member edge with this vertex as an end, once each, in ascending edge id;
        // current only after updateIncidence().
        std::vector<Edge*> incidentEdges;
        std::unique_ptr<ActualProperties> ownedProperties;
    };
    struct EdgeInfo {
        ActualProperties* properties = nullptr;  // the member's graph-edge values
        std::unique_ptr<ActualProperties> ownedProperties;
    };
    using VertexTable = MemberTable<Vertex, VertexInfo>;
    using EdgeTable = MemberTable<Edge, EdgeInfo>;

    // Either value set may be null (subgraphs have neither). The schemas are shared and must
    // outlive the graph.
    Graph(std::uint64_t id, std::unique_ptr<ActualProperties> vertexProperties,
          std::unique_ptr<ActualProperties> graphProperties, const FormalProperties& graphVertexSchema,
          const FormalProperties& graphEdgeSchema);
    ~Graph() override;

    // Calls visitor.visitGraph(this).
    void accept(Visitor& visitor) override;
    bool isGraph() const override { return true; }

    // --- Membership. No membership operation notifies the observers. ---
    // Makes `vertex` a member with fresh graph-vertex values; nothing when it is one already.
    virtual void addVertex(Vertex* vertex);
    // Marks the lists dirty, adds both ends, then adds `edge` with fresh graph-edge values
    // unless it is a member already (a member keeps its values).
    virtual void addEdge(Edge* edge);
    // Removes a member edge and deletes its values; nothing for a non-member.
    virtual void removeEdge(Edge* edge);
    // Removes a member vertex with every member edge at it; nothing for a non-member.
    virtual void removeVertex(Vertex* vertex);
    // Makes room for this many member vertices and edges in all (a reader that knows the counts).
    void reserveMembers(std::size_t vertexCount, std::size_t edgeCount);
    // Removes every edge, then every vertex; the graph's own values stay.
    virtual void clear();

    // --- Traversal. None runs updateIncidence(); callers do, before a traversal. ---
    // visitVertex with the first end, then with the second end.
    virtual void visitEndpoints(Visitor& visitor, Edge* edge);
    // visitEdge with every edge of the vertex's incident-edge list.
    virtual void visitIncidentEdges(Visitor& visitor, Vertex* vertex);
    // visitVertex with the other end of every incident edge, in list order; loops give nothing,
    // parallel edges give their other end once each. Direction is ignored.
    virtual void visitNeighbours(Visitor& visitor, Vertex* vertex);
    // visitEdge with every edge of the first end's list, then of the second end's list, whose
    // id differs from the edge's.
    virtual void visitAdjacentEdges(Visitor& visitor, Edge* edge);

    // --- File records of the graph factory's section. ---
    // Lines: id + values; member vertex count; per vertex id + values; member edge count; per
    // edge id + values. No line end after the last line.
    virtual void writeGraphText(std::ostream& out) const;
    // One <Graph Id IsGraph="1" PropertyCount> record with its <Vertices> and <Edges>, each
    // member freed once handed over; the first form appends the record's tree to `parent`.
    void writeGraphXml(TiXmlNode& parent) const;
    virtual void writeGraphXml(XmlPieces& out) const;
    // Read this graph's record (after its id, in the text form) into the graph; the ids in it
    // index the space's vertex and edge tables. readGraphText and readGraphXml read the whole
    // record and end with updateIncidence; the others read its member vertices or edges.
    virtual void readGraphText(std::istream& in, Space& space);
    virtual void readVerticesText(std::istream& in, Space& space);
    virtual void readEdgesText(std::istream& in, Space& space);
    virtual void readGraphXml(const TiXmlElement& record, Space& space);
    virtual void readVerticesXml(const TiXmlElement& record, Space& space);
    virtual void readEdgesXml(const TiXmlElement& record, Space& space);

    // --- Lookups. The three lists are the graph's own; they throw std::runtime_error. ---
    // "Vertex properties not found" for a non-member.
    ActualProperties& getVertexProperties(const Vertex* vertex) const;
    // "Edge properties not found" for a non-member.
    ActualProperties& getEdgeProperties(const Edge* edge) const;
    // "Vertex not found" for a non-member.
    const std::vector<Edge*>& getIncidentEdges(const Vertex* vertex) const;
    // The member's graph-edge values, or null for a non-member.
    ActualProperties* findEdgeProperties(const Edge* edge) const
    {
        const EdgeInfo* info = edges_.find(edge);
        return info ? info->properties : nullptr;
    }
    // The member's entry (values and incident-edge list), or null for a non-member.
    const VertexInfo* findVertexInfo(const Vertex* vertex) const { return vertices_.find(vertex); }
    // Position in the graph-vertex schema of the first bx::_V1, else of the first bx::Visited;
    // "Visited vertex property not found at graph level" when there is neither.
    std::uint64_t getVisitedIndex() const;
    // Copies currentComponentNumber into the member's graph-level bx::_I1.
    void setVertexProperty(Vertex* vertex);

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t edgeCount() const { return edges_.size(); }
    bool hasVertex(const Vertex* vertex) const { return vertices_.contains(vertex); }
    bool hasEdge(const Edge* edge) const { return edges_.contains(edge); }
    // Walks in member order: `for (const auto& entry : graph.vertexMembers())` gives
    // entry.member (the vertex) and entry.info (its VertexInfo, whose values may be changed);
    // edgeMembers() likewise with EdgeInfo. Do not add or remove members during a walk.
    const VertexTable& vertexMembers() const { return vertices_; }
    const EdgeTable& edgeMembers() const { return edges_; }
    // The members in member order, as plain lists.
    std::vector<Vertex*> memberVertices() const;
    std::vector<Edge*> memberEdges() const;

    // The graph's own graph-level values; null in subgraphs.
    ActualProperties* graphProperties() const { return graphProperties_.get(); }
    const FormalProperties& graphVertexSchema() const { return *graphVertexSchema_; }
    const FormalProperties& graphEdgeSchema() const { return *graphEdgeSchema_; }

    // --- Maintenance. ---
    // Rebuilds the incident-edge lists when an edge was added or removed since the last
    // rebuild, and then drops the cached components.
    void updateIncidence();
    bool isIncidenceDirty() const { return incidenceDirty_; }
    void clearComponents();
    void clearSpanningTrees();

    // --- Algorithms. ---
    // Every member vertex has at most one incoming edge and exactly one has none. Connectedness
    // is not tested; an empty graph is a tree.
    bool isTree();
    // Every component is a tree; an empty graph is not a forest.
    bool isForest();
    // The connected components (edges in either direction), cached until the edge set or the
    // vertex set changes. Marks members through the visited flag when the schema has one.
    const std::vector<std::unique_ptr<Component>>& getComponents();
    // Appends one root per component that has edges and a vertex without incoming edges (its
    // first such vertex in member order), then every vertex without edges.
    void findRoots(std::vector<Vertex*>& roots);
    // Replaces spanningTrees() with one breadth-first spanning tree per root, in order.
    void buildSpanningTrees(const std::vector<Vertex*>& roots);
    const std::vector<std::unique_ptr<SpanningTree>>& spanningTrees() const { return spanningTrees_; }

    // Calls update() of every attached observer, in the order of attachment.
    void notify() override;

protected:
    // Adds a member vertex / edge with the given values; the member must be new.
    void insertVertex(Vertex* vertex, ActualProperties* values, std::unique_ptr<ActualProperties> owned);
    void insertEdge(Edge* edge, ActualProperties* values, std::unique_ptr<ActualProperties> owned);
    void markIncidenceDirty() { incidenceDirty_ = true; }
    // Drops both caches; their subgraphs borrow values that are about to go.
    void dropCaches();

private:
    // Labels every member vertex with its component number (slot order of vertexMembers()).
    std::vector<std::size_t> labelComponents();
    void discoverComponents(std::uint64_t visitedIndex, bool haveFlag);

    std::unique_ptr<ActualProperties> graphProperties_;
    const FormalProperties* graphVertexSchema_;
    const FormalProperties* graphEdgeSchema_;
    VertexTable vertices_;
    EdgeTable edges_;
    bool incidenceDirty_ = false;
    std::vector<std::unique_ptr<SpanningTree>> spanningTrees_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace bx
