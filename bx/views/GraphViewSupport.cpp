// Helpers of the graph view's implementation.
#include "bx/views/GraphViewSupport.h"

#include <exception>

#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"

namespace bx::graphview {

// The schema is built on the first call and shared by all callers, so the returned reference stays
// valid until the program shuts down.
const FormalProperties& emptySchema()
{
    static const FormalProperties schema;
    return schema;
}

// Each release has its own try block, so one failure does not keep the remaining views from being
// released. Only the first exception is rethrown; later ones are dropped.
void releaseViews(const std::vector<View*>& views)
{
    std::exception_ptr first;
    for (View* view : views) {
        try {
            releaseView(view);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

View* makeGraySquareView()
{
    return VertexViewFactory::instance()->getSquareDotView(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W,
                                                           9);
}

View* makeGrayEdgeView()
{
    return EdgeViewFactory::instance()->getStraightEdgeView(4);
}

}  // namespace bx::graphview
