// Graph algorithms: trees, forests, components, roots and spanning trees.
#include "bx/model/graph/Graph.h"

#include "bx/model/graph/Component.h"
#include "bx/model/traversal/ComponentDiscoveringVisitor.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/traversal/SpanningTreeBuildingVisitor.h"
#include "bx/model/traversal/VisitedMarks.h"

#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace bx {

namespace {

// Derives the shape of a graph from the incident edges of its vertices. Tree and root tests count
// incoming edges, while components are found by undirected search, once as Component objects kept
// in the graph and once as plain numbers per vertex slot for findRoots. The public entry points
// bring the incidence lists up to date before relying on them; labelComponents leaves that to its
// caller. Component and spanning-tree building share one set of visited marks among their visitors
// and swallow runtime errors, so their results can be partial.
constexpr std::size_t unlabelled = std::numeric_limits<std::size_t>::max();

// Number of edges of the list whose second end is the vertex (a loop counts), stopping at 2.
// Ends are compared as objects: within one space the same as comparing ids.
int incomingEdges(const std::vector<Edge*>& edges, const Vertex* vertex)
{
    int count = 0;
    for (const Edge* edge : edges)
        if (edge->second() == vertex && ++count == 2)
            break;
    return count;
}

}  // namespace

// Decides by incoming-edge counts alone: no vertex may have two, and exactly one must have none.
// Edges 1->2 and 1->3 give counts 0, 1, 1 and pass; adding 2->3 raises vertex 3 to 2 and fails.
bool Graph::isTree()
{
    if (vertexCount() == 0)
        return true;
    updateIncidence();
    bool rootSeen = false;
    for (const auto& entry : vertices_) {
        const int incoming = incomingEdges(entry.info.incidentEdges, entry.member);
        if (incoming >= 2)
            return false;
        if (incoming == 0) {
            if (rootSeen)
                return false;
            rootSeen = true;
        }
    }
    // Still false when each vertex has one incoming edge, as in the cycle 1->2->1, which has no
    // root.
    return rootSeen;
}

bool Graph::isForest()
{
    // An empty graph is not a forest, although isTree() accepts it.
    if (vertexCount() == 0)
        return false;
    for (const auto& component : getComponents())
        if (!component->isTree())
            return false;
    return true;
}

const std::vector<std::unique_ptr<Component>>& Graph::getComponents()
{
    updateIncidence();
    // Discovery is skipped while a result is held, so repeated calls return the same component
    // objects.
    if (!components_.empty())
        return components_;
    try {
        VisitedMarks marks = VisitedMarks::forGraph(*this);
        // Cleared once, not per component: the marks of earlier components are what lets the
        // cursor skip their vertices. Marks are only added during the loop, so the cursor never
        // has to go back.
        marks.clearAll();
        std::size_t covered = 0;
        auto cursor = vertices_.begin();
        while (covered < vertexCount()) {
            while (cursor != vertices_.end() && marks.isVisited(cursor->member))
                ++cursor;
            if (cursor == vertices_.end())
                break;
            // Stored before the walk, so a failure part-way leaves this component in the list with
            // what it had gathered.
            components_.push_back(std::make_unique<Component>(*this));
            Component* component = components_.back().get();
            ComponentDiscoveringVisitor visitor(this, marks, component);
            visitor.visitVertex(cursor->member);
            covered += component->vertexCount();
        }
    } catch (const std::runtime_error&) {
        // A failed discovery keeps the components made so far.
    }
    return components_;
}

// Numbers components from 0 in the order of their lowest slot; empty slots stay unlabelled. With
// slots 0 and 2 joined by an edge and slot 1 alone, the labels are 0, 1, 0.
std::vector<std::size_t> Graph::labelComponents()
{
    std::vector<std::size_t> labels(vertices_.slotCount(), unlabelled);
    std::vector<std::size_t> stack;
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < vertices_.slotCount(); ++slot) {
        if (!vertices_.slot(slot).member || labels[slot] != unlabelled)
            continue;
        labels[slot] = next;
        stack.push_back(slot);
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            for (const Edge* edge : vertices_.slot(at).info.incidentEdges) {
                for (const Vertex* end : {edge->first(), edge->second()}) {
                    const std::size_t endSlot = vertices_.slotOf(end);
                    // The vertex being expanded is one of the two ends, but it is already labelled
                    // and so drops out here, as does an end with no slot in this graph.
                    if (endSlot == PointerIndex::npos || labels[endSlot] != unlabelled)
                        continue;
                    labels[endSlot] = next;
                    stack.push_back(endSlot);
                }
            }
        }
        ++next;
    }
    return labels;
}

// Extends `roots` with one vertex without incoming edges per component that has no root yet, then
// with the isolated vertices. For edges 1->2 and 3->2 and a lone 4, in that slot order, an empty
// list becomes 1, 4: vertex 3 is passed over because 1 already roots its component. A component
// whose vertices all have incoming edges gets no root.
void Graph::findRoots(std::vector<Vertex*>& roots)
{
    updateIncidence();
    const std::vector<std::size_t> labels = labelComponents();
    // A component is rooted once a vertex with the id of a root lies in it: the undirected
    // search from a further source would find that vertex.
    std::vector<bool> rooted(labels.size(), false);
    if (!roots.empty()) {
        std::unordered_set<std::uint64_t> rootIds;
        for (const Vertex* root : roots)
            if (root)
                rootIds.insert(root->id());
        for (std::size_t slot = 0; slot < vertices_.slotCount(); ++slot)
            if (const Vertex* member = vertices_.slot(slot).member; member && rootIds.count(member->id()))
                rooted[labels[slot]] = true;
    }
    const bool canSearch = graphVertexSchema_->indexOf(_V1::staticPrototype()) < graphVertexSchema_->count();
    std::vector<Vertex*> isolated;
    for (std::size_t slot = 0; slot < vertices_.slotCount(); ++slot) {
        auto& entry = vertices_.slot(slot);
        if (!entry.member)
            continue;
        if (entry.info.incidentEdges.empty()) {
            isolated.push_back(entry.member);
            continue;
        }
        if (incomingEdges(entry.info.incidentEdges, entry.member) > 0)
            continue;
        // The labels need no flag, yet it is demanded once `roots` is non-empty. Without it, a
        // first source enters an empty list and a second one throws, leaving the first in `roots`
        // and the isolated vertices not appended.
        if (!roots.empty() && !canSearch)
            throw std::runtime_error(
                "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property at "
                "graph-level");
        if (roots.empty() || !rooted[labels[slot]]) {
            roots.push_back(entry.member);
            rooted[labels[slot]] = true;
        }
    }
    roots.insert(roots.end(), isolated.begin(), isolated.end());
}

void Graph::buildSpanningTrees(const std::vector<Vertex*>& roots)
{
    clearSpanningTrees();
    try {
        VisitedMarks marks = VisitedMarks::forGraph(*this);
        for (Vertex* root : roots) {
            spanningTrees_.push_back(std::make_unique<SpanningTree>(*this));
            if (!root)
                throw std::runtime_error(vertexPropertiesNotFound);
            // run() clears the shared marks, so each root starts afresh and two roots in one
            // component each get a full tree.
            BreadthFirstSpanningTreeBuildingVisitor visitor(this, root, marks, spanningTrees_.back().get());
            visitor.run();
        }
    } catch (const std::runtime_error&) {
        // A failed build keeps the trees made so far, the one being built included.
    }
}

}  // namespace bx
