/*
 * Creates and destroys both view factories together and makes their owner reachable through one
 * file-local pointer.
 */
#include "bx/views/ViewFactories.h"

#include <stdexcept>

#include "bx/views/EdgeViewFactory.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"

namespace bx {

namespace {

ViewFactories* live = nullptr;

}  // namespace

ViewFactories::ViewFactories()
{
    if (live)
        throw std::logic_error("bx::ViewFactories: the view factories already exist");
    vertexViews_ = std::make_unique<VertexViewFactory>();
    vertexViews_->setIconViewSupport(std::make_unique<IconViewClass>());
    edgeViews_ = std::make_unique<EdgeViewFactory>();
    // Set last, so a constructor that throws leaves live null and a later attempt can still
    // succeed.
    live = this;
}

ViewFactories::~ViewFactories()
{
    // Cleared first, so current() throws during the teardown instead of returning a context that
    // is being destroyed.
    live = nullptr;
    edgeViews_.reset();
    vertexViews_.reset();
}

ViewFactories& ViewFactories::current()
{
    if (!live)
        throw std::logic_error("bx::ViewFactories: no view factories exist (create a bx::ViewFactories first)");
    return *live;
}

bool ViewFactories::exists()
{
    return live != nullptr;
}

}  // namespace bx
