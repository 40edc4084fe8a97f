// Holds the tools' persistent pen for one scope.
#pragma once

#include "bx/drawing/DrawingTools.h"

namespace bx {

class ScopedPen {
public:
    explicit ScopedPen(DrawingTools& tools) : tools_(tools) { tools_.beginPen(); }
    virtual ~ScopedPen() { tools_.endPen(); }

    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    DrawingTools& tools_;
};

}  // namespace bx
