/*
 * Finds the Name or Weight object to show for a vertex or edge, and works out how far a vertex's
 * labels widen its extent. findName and findWeight both go through find, which first lets fill
 * look up the missing positions and then reads the value at the first level with a valid one. The
 * elements passed to one cache share its positions, so these hold only while the value lists keep
 * their layout; reset() forgets them.
 */
#include "bx/views/LabelCache.h"

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/String.h"
#include "bx/model/graph/Vertex.h"
#include "bx/views/ViewContext.h"
#include "bx/views/ViewMath.h"

#include <algorithm>

namespace bx {

namespace {

// The element's own values and its graph-level schema and values, for vertices and edges.
const ActualProperties* ownValues(const Vertex* v)
{
    return v->properties();
}
const ActualProperties* ownValues(const Edge* e)
{
    return e->properties();
}
const FormalProperties* graphSchema(const Graph* g, const Vertex*)
{
    return &g->graphVertexSchema();
}
const FormalProperties* graphSchema(const Graph* g, const Edge*)
{
    return &g->graphEdgeSchema();
}
ActualProperties* graphValues(Graph* g, Vertex* v)
{
    return &g->getVertexProperties(v);
}
ActualProperties* graphValues(Graph* g, Edge* e)
{
    return &g->getEdgeProperties(e);
}

Graph* graphOf(ViewContext* view)
{
    return view ? view->shownGraph() : nullptr;
}

template <class Label> Label* entryAt(const FormalProperties* values, std::uint64_t position)
{
    // Catches a position that was cached from a longer list; the cast below gives null if a value
    // of another class stands there.
    if (!values || position >= values->count())
        return nullptr;
    return dynamic_cast<Label*>(values->getProperty(position));
}

}  // namespace

template <class Element> void LabelCache<Element>::reset()
{
    for (int i = 0; i < 3; ++i)
        name_[i] = weight_[i] = unknown;
}

template <class Element>
template <class Label>
void LabelCache<Element>::fill(Slots& slots, Element* element, ViewContext* view, ActualProperties* viewValues)
{
    const Label& sample = Label::staticPrototype();
    if (slots[ElementLevel] == unknown) {
        if (const ActualProperties* own = ownValues(element))
            slots[ElementLevel] = own->indexOf(sample);
    }
    if (slots[GraphLevel] == unknown) {
        // The position comes from the graph's schema, so filling it does not touch the element's
        // own graph values.
        const Graph* graph = graphOf(view);
        if (const FormalProperties* schema = graph ? graphSchema(graph, element) : nullptr)
            slots[GraphLevel] = schema->indexOf(sample);
    }
    if (slots[ViewLevel] == unknown && viewValues)
        slots[ViewLevel] = viewValues->indexOf(sample);
}

template <class Element>
template <class Label>
Label* LabelCache<Element>::find(Slots& slots, Element* element, ViewContext* view, ActualProperties* viewValues)
{
    if (!element)
        return nullptr;
    fill<Label>(slots, element, view, viewValues);
    // A slot still unknown fails this count check, and the search moves on to the next level.
    if (viewValues && slots[ViewLevel] < viewValues->count())
        return entryAt<Label>(viewValues, slots[ViewLevel]);
    Graph* graph = graphOf(view);
    const FormalProperties* schema = graph ? graphSchema(graph, element) : nullptr;
    // graphValues is called only once the schema is known to hold the label; entryAt then checks
    // the position again, against the values list itself.
    if (schema && slots[GraphLevel] < schema->count())
        return entryAt<Label>(graphValues(graph, element), slots[GraphLevel]);
    const ActualProperties* own = ownValues(element);
    if (own && slots[ElementLevel] < own->count())
        return entryAt<Label>(own, slots[ElementLevel]);
    return nullptr;
}

template <class Element>
Name* LabelCache<Element>::findName(Element* element, ViewContext* view, ActualProperties* viewValues)
{
    return find<Name>(name_, element, view, viewValues);
}

template <class Element>
Weight* LabelCache<Element>::findWeight(Element* element, ViewContext* view, ActualProperties* viewValues)
{
    return find<Weight>(weight_, element, view, viewValues);
}

// The template bodies are in this source file, so other files can link only against these two
// instantiations.
template class LabelCache<Vertex>;
template class LabelCache<Edge>;

// A name of 5 characters gives 30 and a weight of 2 gives 12 + 12 = 24, so grow is 30: a shape
// from 0 to 10 on both axes becomes -32 to 42 across and -10 to 20 down. The sums are 64-bit so
// that they cannot overflow before makeRect takes them.
Rect labelledVertexExtent(const Rect& shape, Name* name, Weight* weight)
{
    const std::int64_t nameWidth = name ? 6 * static_cast<std::int64_t>(name->toText().size()) : 0;
    std::int64_t grow = 0, growY = 0;
    if (nameWidth != 0 && weight) {
        grow = std::max(nameWidth, 6 * static_cast<std::int64_t>(weight->toText().size()) + 12);
        growY = 8;
    }
    return viewmath::makeRect(std::int64_t{shape.left} - grow - 2, std::int64_t{shape.top} - growY - 2,
                              std::int64_t{shape.right} + grow + 2, std::int64_t{shape.bottom} + growY + 2);
}

}  // namespace bx
