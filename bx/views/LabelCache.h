// Where the Name and Weight labels of an element stand in its three value lists, cached per view.
#pragma once

#include <cstdint>

#include "bx/drawing/Rect.h"

namespace bx {

class ActualProperties;
class Edge;
class Name;
class Vertex;
class ViewContext;
class Weight;

// Positions of Name and Weight at element, graph and view level. A view is shared by many elements
// whose values follow the same schemas, so the positions are looked up once and kept until reset().
// Each position is filled on its own as soon as its list is available: a first call without view
// values does not stop the view-level position from being found later.
// Element is Vertex (graph level: the shown graph's graph-vertex values) or Edge (graph-edge values).
template <class Element> class LabelCache {
public:
    static constexpr std::uint64_t unknown = 0xFFFFFFFFu;

    enum Level { ElementLevel, GraphLevel, ViewLevel };

    LabelCache() { reset(); }
    void reset();

    // The value of the label's class, looked up at view, then graph, then element level; null when
    // the first level whose position is valid holds no such value. Graph-level lookups of an element
    // that is not a member of the shown graph raise the graph's error.
    Name* findName(Element* element, ViewContext* view, ActualProperties* viewValues);
    Weight* findWeight(Element* element, ViewContext* view, ActualProperties* viewValues);

    std::uint64_t namePosition(Level level) const { return name_[level]; }
    std::uint64_t weightPosition(Level level) const { return weight_[level]; }

private:
    using Slots = std::uint64_t[3];

    // Fills every unknown position whose list is at hand.
    template <class Label> void fill(Slots& slots, Element* element, ViewContext* view, ActualProperties* viewValues);
    template <class Label> Label* find(Slots& slots, Element* element, ViewContext* view, ActualProperties* viewValues);

    Slots name_;
    Slots weight_;
};

using VertexLabelCache = LabelCache<Vertex>;
using EdgeLabelCache = LabelCache<Edge>;

// A vertex shape's extent with its labels: when a non-empty name and a weight are shown, the sides grow
// by the wider label's width (6 per character; the weight 12 more) and the top and bottom by 8;
// every side then grows by 2.
Rect labelledVertexExtent(const Rect& shape, Name* name, Weight* weight);

}  // namespace bx
