// Builds a new space's main graph from the answers of a finished new-space wizard: the vertices and
// edges with their values at each level, the default views, the graph's values and the initial layout.
#pragma once

#include <QString>

#include <functional>

class CBxEditApp;
struct NewSpaceAnswers;

namespace bx {
class Graph;
class MfcView;
class Space;
}  // namespace bx

class NewSpaceBuilder {
public:
    // Builds into the document's parts: its space (with the schemas already filled), its graph view
    // and its main-graph pointer, set as soon as the graph exists. The initial layout takes the
    // application's settings; an error is shown through showError and the build goes on.
    NewSpaceBuilder(bx::Space& space, bx::MfcView& graphView, bx::Graph*& mainGraph, const CBxEditApp& settings,
                    std::function<void(const QString&)> showError);

    // A row or view that cannot be read is left out.
    void Build(const NewSpaceAnswers& answers);

private:
    // The default vertex and edge views from the answers' classes and values.
    void SetDefaultViews(const NewSpaceAnswers& answers);
    // The initial layout (1 grid, 2 tree, 3 radial, 4 force-directed).
    void RunInitialLayout(int layout);

    bx::Space& m_space;
    bx::MfcView& m_graphView;
    bx::Graph*& m_graph;
    const CBxEditApp& m_settings;
    std::function<void(const QString&)> m_showError;
};
