// A plain bitmap image, drawn through DrawingTools.
#pragma once

#include "bx/drawing/Size.h"

namespace bx {

class Bitmap {
public:
    virtual ~Bitmap() = default;

    // Loads a bitmap resource of the program.
    virtual void loadFromResource(unsigned id) = 0;
    // Makes an empty monochrome bitmap (one bit per pixel) of the given size.
    virtual void create(Size size) = 0;
    virtual void release() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
};

}  // namespace bx
