// The four draw-order operations of a view that draws vertices in a sequence.
#pragma once

namespace bx {

class Vertex;

class IVertexDrawSequence {
public:
    virtual ~IVertexDrawSequence() = default;
    // Swaps the vertex's entry with the next one (drawn later, on top).
    virtual void moveForward(Vertex* vertex) = 0;
    // Swaps the vertex's entry with the previous one.
    virtual void moveBackward(Vertex* vertex) = 0;
    // Swaps the vertex's entry with the last one.
    virtual void bringToFront(Vertex* vertex) = 0;
    // Swaps the vertex's entry with the first one.
    virtual void sendToBack(Vertex* vertex) = 0;
};

}  // namespace bx
