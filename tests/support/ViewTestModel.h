// Small model fixtures for the view tests: schemas, vertices and edges with Name and Weight values.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/String.h"
#include "bx/model/graph/Vertex.h"

namespace bx::test {

inline FormalProperties schemaOf(std::initializer_list<const Property*> prototypes)
{
    FormalProperties schema;
    for (const Property* p : prototypes)
        schema.add(*p);
    return schema;
}

inline const Property* name()
{
    return &Name::staticPrototype();
}
inline const Property* weight()
{
    return &Weight::staticPrototype();
}
inline const Property* x()
{
    return &X::staticPrototype();
}
inline const Property* index()
{
    return &_I1::staticPrototype();
}

inline std::unique_ptr<ActualProperties> valuesOf(const FormalProperties& schema)
{
    return std::make_unique<ActualProperties>(schema);
}

// Sets the first Name and Weight of a value set, when it has them.
inline void setLabels(ActualProperties& values, const std::u16string& text, int weightValue = 0)
{
    if (Name* n = values.find<Name>())
        n->setValue(text);
    if (Weight* w = values.find<Weight>())
        w->setValue(weightValue);
}

inline std::unique_ptr<Vertex> makeVertex(std::uint64_t id, const FormalProperties& schema)
{
    return std::make_unique<Vertex>(id, valuesOf(schema));
}

inline std::unique_ptr<Edge> makeEdge(std::uint64_t id, Vertex* first, Vertex* second, const FormalProperties& schema)
{
    return std::make_unique<Edge>(id, first, second, valuesOf(schema));
}

// A graph with the given graph-vertex and graph-edge schemas (which must outlive it).
inline std::unique_ptr<Graph> makeGraph(std::uint64_t id, const FormalProperties& vertexSchema,
                                        const FormalProperties& edgeSchema)
{
    return std::make_unique<Graph>(id, nullptr, nullptr, vertexSchema, edgeSchema);
}

}  // namespace bx::test
