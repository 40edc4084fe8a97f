// Visited marks of traversals: graph-level flags or a set of the traversal's own.
#include "bx/model/traversal/VisitedMarks.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/values/NamedProperties.h"

#include <stdexcept>

namespace bx {

// Keeps the visited state of a traversal, either in a flag among each vertex's graph-level
// properties or in a set of vertex pointers owned by this object. forGraph picks the flag when the
// graph can name its index and the set otherwise. Traversals fetch a vertex's info once with
// infoOf and pass it to isVisited and setVisited, which spares a second lookup. Flags live in the
// graph, so marks from an earlier traversal persist until clearAll.
VisitedMarks::VisitedMarks(Graph& graph, std::uint64_t visitedIndex)
    : graph_(&graph),
      visitedIndex_(visitedIndex),
      usesFlags_(true)
{
    // An index without a flag is not an error yet: flagType_ is simply not set here, and flagOf
    // throws on first use unless requireFlag was called earlier.
    if (holdsFlag(graph.graphVertexSchema(), visitedIndex)) {
        const Property& entry = *graph.graphVertexSchema().getProperty(visitedIndex);
        flagType_ = &typeid(entry);
    }
}

VisitedMarks::VisitedMarks(Graph& graph) : graph_(&graph), usesFlags_(false) {}

VisitedMarks VisitedMarks::forGraph(Graph& graph)
{
    try {
        return VisitedMarks(graph, graph.getVisitedIndex());
    } catch (const std::runtime_error&) {
        return VisitedMarks(graph);
    }
}

const Graph::VertexInfo& VisitedMarks::infoOf(const Vertex* vertex) const
{
    // A vertex that is not a member of this graph has no info and ends the traversal with an
    // exception.
    const Graph::VertexInfo* info = graph_->findVertexInfo(vertex);
    if (!info)
        throw std::runtime_error(vertexPropertiesNotFound);
    return *info;
}

Visited& VisitedMarks::flagOf(const Graph::VertexInfo& info) const
{
    // Value sets built before their schema changed may not hold the flag.
    if (!flagType_ || visitedIndex_ >= info.properties->count())
        throw std::runtime_error(visitedPropertyNotFound);
    Property& value = *info.properties->getProperty(visitedIndex_);
    // The exact type match with the schema's entry, known to be a Visited, is what makes the
    // static_cast below valid.
    if (typeid(value) != *flagType_)
        throw std::runtime_error(visitedPropertyNotFound);
    return static_cast<Visited&>(value);
}

bool VisitedMarks::isVisited(const Graph::VertexInfo& info, const Vertex* vertex) const
{
    return usesFlags_ ? flagOf(info).value() : marks_.count(vertex) != 0;
}

void VisitedMarks::setVisited(const Graph::VertexInfo& info, const Vertex* vertex)
{
    if (usesFlags_)
        flagOf(info).setValue(true);
    else
        marks_.insert(vertex);
}

void VisitedMarks::clearAll()
{
    if (!usesFlags_) {
        marks_.clear();
        return;
    }
    // Throws at the first member whose values lack the flag; members before it are already
    // cleared.
    for (auto& entry : graph_->vertexMembers())
        flagOf(entry.info).setValue(false);
}

bool VisitedMarks::holdsFlag(const FormalProperties& schema, std::uint64_t position)
{
    // The range test must come first, as it keeps getProperty from being asked for a position
    // beyond the schema.
    return position < schema.count() && dynamic_cast<const Visited*>(schema.getProperty(position)) != nullptr;
}

void VisitedMarks::requireFlag(const Graph& graph, std::uint64_t position, const char* message)
{
    if (!holdsFlag(graph.graphVertexSchema(), position))
        throw std::runtime_error(message);
}

Vertex* otherEnd(const Edge* edge, const Vertex* vertex)
{
    // For an edge a->b this gives b from a, and a from b. A loop fails both tests and gives null,
    // which callers take as nowhere to go. A vertex that is neither end gets the first end.
    if (edge->first() != vertex)
        return edge->first();
    if (edge->second() != vertex)
        return edge->second();
    return nullptr;
}

}  // namespace bx
