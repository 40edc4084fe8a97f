// Graph membership, incident-edge lists, traversal call-backs and lookups.
#include "bx/model/graph/Graph.h"

#include "bx/model/graph/Component.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/graph/Visitor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace bx {

namespace {

// Keeps a graph's member vertices and edges in two tables, each entry pairing a member that the
// graph does not own with its graph-level values. Adding or removing an edge marks the
// incident-edge lists as out of date instead of patching them. updateIncidence() rebuilds them in
// one go, so it has to run before getIncidentEdges() and the visit methods built on it, which read
// the lists without looking at the flag. Cached components are dropped when members change, at
// once or at that rebuild.
bool edgeIdLess(const Edge* a, const Edge* b)
{
    return a->id() < b->id();
}

// Stable sort by edge id; most lists are short, so insertion sort avoids a buffer per list.
void sortByEdgeId(std::vector<Edge*>& edges)
{
    if (edges.size() > 16) {
        std::stable_sort(edges.begin(), edges.end(), edgeIdLess);
        return;
    }
    for (std::size_t i = 1; i < edges.size(); ++i) {
        Edge* edge = edges[i];
        std::size_t j = i;
        // The strict comparison stops at an equal id, which keeps the sort stable. Ids 7, 3, 5
        // become 3, 7, 5 and then 3, 5, 7.
        for (; j > 0 && edgeIdLess(edge, edges[j - 1]); --j)
            edges[j] = edges[j - 1];
        edges[j] = edge;
    }
}

}  // namespace

Graph::Graph(std::uint64_t id, std::unique_ptr<ActualProperties> vertexProperties,
             std::unique_ptr<ActualProperties> graphProperties, const FormalProperties& graphVertexSchema,
             const FormalProperties& graphEdgeSchema)
    : Vertex(id, std::move(vertexProperties)),
      graphProperties_(std::move(graphProperties)),
      graphVertexSchema_(&graphVertexSchema),
      graphEdgeSchema_(&graphEdgeSchema)
{
}

Graph::~Graph()
{
    // The caches borrow member values: drop them before the values go.
    spanningTrees_.clear();
    components_.clear();
}

void Graph::accept(Visitor& visitor)
{
    visitor.visitGraph(this);
}

void Graph::addVertex(Vertex* vertex)
{
    if (!vertex)
        throw std::invalid_argument("Cannot add a vertex to graph " + std::to_string(id()) + ": no vertex given");
    if (hasVertex(vertex))
        return;
    auto values = std::make_unique<ActualProperties>(*graphVertexSchema_);
    // Taken before the call below, which moves the owner away; the order in which arguments are
    // evaluated is unspecified.
    ActualProperties* raw = values.get();
    insertVertex(vertex, raw, std::move(values));
    // The cached components would no longer cover every member.
    clearComponents();
}

void Graph::reserveMembers(std::size_t vertexCount, std::size_t edgeCount)
{
    vertices_.reserve(vertexCount);
    edges_.reserve(edgeCount);
}

void Graph::addEdge(Edge* edge)
{
    if (!edge)
        throw std::invalid_argument("Cannot add an edge to graph " + std::to_string(id()) + ": no edge given");
    // Set even if the edge turns out to be a member, which costs one rebuild at most. The flag
    // also makes updateIncidence() drop the cached components, since an edge between two old
    // members may join two of them.
    incidenceDirty_ = true;
    addVertex(edge->first());
    addVertex(edge->second());
    if (hasEdge(edge))
        return;
    auto values = std::make_unique<ActualProperties>(*graphEdgeSchema_);
    ActualProperties* raw = values.get();
    insertEdge(edge, raw, std::move(values));
}

void Graph::removeEdge(Edge* edge)
{
    if (!edges_.erase(edge))
        return;
    incidenceDirty_ = true;
    dropCaches();
}

void Graph::removeVertex(Vertex* vertex)
{
    if (!hasVertex(vertex))
        return;
    // The list read next must be current, or member edges at the vertex would be missed and
    // outlive it in the table.
    updateIncidence();
    // A copy, so that the loop does not depend on what an override of the virtual removeEdge()
    // does to the list.
    const std::vector<Edge*> incident = vertices_.find(vertex)->incidentEdges;
    for (Edge* edge : incident)
        removeEdge(edge);
    vertices_.erase(vertex);
    dropCaches();
}

void Graph::clear()
{
    dropCaches();
    edges_.clear();
    vertices_.clear();
}

// addVertex() passes one object as both pointer and owner. With borrowed values the owner is null,
// and erasing the entry then leaves them alive.
void Graph::insertVertex(Vertex* vertex, ActualProperties* values, std::unique_ptr<ActualProperties> owned)
{
    VertexInfo info;
    info.properties = values;
    info.ownedProperties = std::move(owned);
    vertices_.insert(vertex, std::move(info));
}

void Graph::insertEdge(Edge* edge, ActualProperties* values, std::unique_ptr<ActualProperties> owned)
{
    EdgeInfo info;
    info.properties = values;
    info.ownedProperties = std::move(owned);
    edges_.insert(edge, std::move(info));
}

void Graph::dropCaches()
{
    clearSpanningTrees();
    clearComponents();
}

void Graph::visitEndpoints(Visitor& visitor, Edge* edge)
{
    visitor.visitVertex(edge->first());
    visitor.visitVertex(edge->second());
}

void Graph::visitIncidentEdges(Visitor& visitor, Vertex* vertex)
{
    // Walks the graph's own list, so a visitor must not add or remove members or trigger a rebuild
    // during the visit.
    for (Edge* edge : getIncidentEdges(vertex))
        visitor.visitEdge(edge);
}

void Graph::visitNeighbours(Visitor& visitor, Vertex* vertex)
{
    // Ends are compared by id. For vertex 4, the edges 4 to 9 and 9 to 4 both give 9, while 4 to 4
    // passes neither test.
    for (Edge* edge : getIncidentEdges(vertex)) {
        if (edge->first()->id() != vertex->id())
            visitor.visitVertex(edge->first());
        else if (edge->second()->id() != vertex->id())
            visitor.visitVertex(edge->second());
    }
}

void Graph::visitAdjacentEdges(Visitor& visitor, Edge* edge)
{
    // An edge that shares both ends is visited twice: with edges 0 and 1 both running from A to B,
    // asking for edge 0 gives edge 1 once from each list. For a loop the same list is walked
    // twice.
    for (Vertex* end : {edge->first(), edge->second()}) {
        for (Edge* other : getIncidentEdges(end))
            if (other->id() != edge->id())
                visitor.visitEdge(other);
    }
}

ActualProperties& Graph::getVertexProperties(const Vertex* vertex) const
{
    const VertexInfo* info = vertices_.find(vertex);
    if (!info)
        throw std::runtime_error(vertexPropertiesNotFound);
    return *info->properties;
}

ActualProperties& Graph::getEdgeProperties(const Edge* edge) const
{
    const EdgeInfo* info = edges_.find(edge);
    if (!info)
        throw std::runtime_error(edgePropertiesNotFound);
    return *info->properties;
}

// The reference is to the stored list, whose contents change at the next rebuild; copy it to keep
// it longer.
const std::vector<Edge*>& Graph::getIncidentEdges(const Vertex* vertex) const
{
    const VertexInfo* info = vertices_.find(vertex);
    if (!info)
        throw std::runtime_error("Vertex not found");
    return info->incidentEdges;
}

std::uint64_t Graph::getVisitedIndex() const
{
    const std::uint64_t count = graphVertexSchema_->count();
    // A position that is not below the schema's count means that the property is absent, so the
    // search moves on to the second kind.
    std::uint64_t position = graphVertexSchema_->indexOf(_V1::staticPrototype());
    if (position < count)
        return position;
    position = graphVertexSchema_->indexOf(Visited::staticPrototype());
    if (position < count)
        return position;
    throw std::runtime_error(visitedPropertyNotFound);
}

void Graph::setVertexProperty(Vertex* vertex)
{
    const VertexInfo* info = vertices_.find(vertex);
    if (!info)
        throw std::runtime_error("Vertex " + std::to_string(vertex ? vertex->id() : 0) + " does not belong to graph  " +
                                 std::to_string(id()) + "\n");
    info->properties->get<_I1>().assign(currentComponentNumber);
}

// A snapshot: unlike a walk over vertexMembers(), a loop over it may add or remove members.
std::vector<Vertex*> Graph::memberVertices() const
{
    std::vector<Vertex*> result;
    result.reserve(vertexCount());
    for (const auto& entry : vertices_)
        result.push_back(entry.member);
    return result;
}

std::vector<Edge*> Graph::memberEdges() const
{
    std::vector<Edge*> result;
    result.reserve(edgeCount());
    for (const auto& entry : edges_)
        result.push_back(entry.member);
    return result;
}

// Works in two passes over the edges: the first stores the slots of both ends and counts degrees,
// the second fills the lists. With A in slot 0 and B in slot 1, edges A to B and B to B give ends
// 0, 1, 1, none and degrees 1 and 2.
void Graph::updateIncidence()
{
    if (!incidenceDirty_)
        return;
    // The ends' slots once, then every list filled at its final size.
    constexpr std::uint32_t none = UINT32_MAX;
    // The largest 32-bit value is reserved to mean "no slot", so real slots must stay below it.
    if (vertices_.slotCount() >= none)
        throw std::length_error("Graph " + std::to_string(id()) + " has too many vertices for its incidence lists");
    std::vector<std::uint32_t> ends;
    ends.reserve(2 * edges_.size());
    std::vector<std::uint32_t> degrees(vertices_.slotCount(), 0);
    bool ascending = true;  // edges in ascending id: every list comes out sorted
    std::uint64_t lastId = 0;
    for (const auto& entry : edges_) {
        const Edge* edge = entry.member;
        // An empty `ends` marks the first edge, when lastId means nothing yet. Ids 2, 5, 4 clear
        // the flag at 4, and it stays cleared.
        ascending = ascending && (ends.empty() || edge->id() > lastId);
        lastId = edge->id();
        const auto slotOf = [this](const Vertex* vertex) {
            const std::size_t slot = vertices_.slotOf(vertex);
            return slot == PointerIndex::npos ? none : static_cast<std::uint32_t>(slot);
        };
        const std::uint32_t first = slotOf(edge->first());
        // A loop stores its slot once, so it is counted and listed a single time.
        const std::uint32_t second = edge->second() == edge->first() ? none : slotOf(edge->second());
        for (const std::uint32_t end : {first, second})
            if (end != none)
                ++degrees[end];
        ends.push_back(first);
        ends.push_back(second);
    }
    for (std::size_t slot = 0; slot < vertices_.slotCount(); ++slot) {
        std::vector<Edge*>& list = vertices_.slot(slot).info.incidentEdges;
        list.clear();
        list.reserve(degrees[slot]);
    }
    std::size_t at = 0;
    // `at` pairs each edge with its stored slots by position alone, so this walk must follow the
    // same order as the first, with no membership change in between.
    for (const auto& entry : edges_) {
        for (int k = 0; k < 2; ++k, ++at)
            if (ends[at] != none)
                vertices_.slot(ends[at]).info.incidentEdges.push_back(entry.member);
    }
    if (!ascending)
        for (auto& entry : vertices_)
            sortByEdgeId(entry.info.incidentEdges);
    clearComponents();
    // Reset last: if an allocation above throws, the flag stays set and the next call rebuilds
    // everything.
    incidenceDirty_ = false;
}

void Graph::clearComponents()
{
    components_.clear();
}

void Graph::clearSpanningTrees()
{
    spanningTrees_.clear();
}

void Graph::notify()
{
    updateObservers();
}

}  // namespace bx
