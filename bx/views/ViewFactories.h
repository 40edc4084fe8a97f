// The context that owns the vertex and edge view factories.
#pragma once

#include <memory>

namespace bx {

class EdgeViewFactory;
class VertexViewFactory;

// Make one before any holder of a view (documents, graph views, dialogs) and destroy it after the
// last: the factories and every view they made live exactly as long as this object. While it exists,
// VertexViewFactory::instance() and EdgeViewFactory::instance() return its factories. Only one may
// exist at a time.
class ViewFactories {
public:
    // std::logic_error when another context exists.
    ViewFactories();
    ~ViewFactories();
    ViewFactories(const ViewFactories&) = delete;
    ViewFactories& operator=(const ViewFactories&) = delete;

    VertexViewFactory& vertexViews() { return *vertexViews_; }
    EdgeViewFactory& edgeViews() { return *edgeViews_; }

    // The live context; std::logic_error when there is none.
    static ViewFactories& current();
    static bool exists();

private:
    std::unique_ptr<VertexViewFactory> vertexViews_;
    std::unique_ptr<EdgeViewFactory> edgeViews_;
};

}  // namespace bx
