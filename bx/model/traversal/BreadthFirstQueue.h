// bx::BreadthFirstQueue: the first-in first-out queue of breadth-first traversals.
#pragma once

#include <deque>

namespace bx {

class Element;

// Entries are elements or the level marker, which equals no element.
class BreadthFirstQueue {
public:
    void push(Element* entry) { entries_.push_back(entry); }
    // The front entry (possibly the marker), removed; null when the queue is empty.
    Element* pop();
    void clearQueue() { entries_.clear(); }
    bool queueEmpty() const { return entries_.empty(); }

    static Element* levelMarker();

private:
    std::deque<Element*> entries_;
};

}  // namespace bx
