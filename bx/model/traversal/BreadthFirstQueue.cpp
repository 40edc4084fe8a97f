// The breadth-first queue and its level marker.
#include "bx/model/traversal/BreadthFirstQueue.h"

#include "bx/model/graph/Element.h"

namespace bx {

namespace {

// An element that nothing else is: its address marks the end of a level.
class LevelMarker final : public Element {
public:
    void accept(Visitor&) override {}
    void writeText(std::ostream&) const override {}
    void writeXml(TiXmlNode&) const override {}
};

}  // namespace

Element* BreadthFirstQueue::pop()
{
    if (entries_.empty())
        return nullptr;
    Element* front = entries_.front();
    entries_.pop_front();
    return front;
}

Element* BreadthFirstQueue::levelMarker()
{
    static LevelMarker marker;
    return &marker;
}

}  // namespace bx
