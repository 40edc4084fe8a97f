// The graph view bound to a window: it owns its drawing, cursor and bitmap tools, draws into the
// off-screen buffer and copies the drawn area to the window's screen image.
#pragma once

#include <memory>

#include "bx/drawing/gdi/MfcBitmap.h"
#include "bx/drawing/gdi/MfcCursorTools.h"
#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "bx/views/GraphView.h"
#include "platform/gdi/Cursors.h"

namespace bx {

// What the view needs of the window it draws into.
class MfcViewHost {
public:
    virtual ~MfcViewHost() = default;
    // Erases and repaints the whole window before returning.
    virtual void redrawNow() = 0;
    // Marks an area of the drawing (logical coordinates) to be redrawn soon; a window coalesces
    // these into at most one redraw per pass of its event loop. By default: redrawNow().
    virtual void redrawArea(const Rect& logicalArea);
    // Shows a changed area (window pixels) of the screen image, drawn outside a repaint.
    virtual void flushRect(const Rect& area) = 0;
    virtual void setCursor(platform::StandardCursor cursor) = 0;
};

class MfcView : public GraphView {
public:
    MfcView(FormalProperties* vertexViewSchema, FormalProperties* edgeViewSchema);
    ~MfcView() override;

    // The window the view draws into; set by the window before it paints or passes on mouse
    // messages and commands. Not owned.
    MfcViewHost* hostWindow = nullptr;

    // Normalises the area in place and fills it with the background colour (in the buffer when
    // drawing to memory, with the screen's viewport origin).
    void eraseBackground(Rect& area) override;
    // Normalises the area in place, draws the graph over the part the screen image shows and, when
    // drawing to memory, copies it to the screen. While a rubber band or rubber line is live, the area becomes the whole window
    // and the figure is XORed on again afterwards. An error of the drawing passes on without the copy.
    void draw(Rect& area) override;
    void copyToScreen(Rect area) override;
    MfcDrawingTools& getDrawingTools() override { return *drawingTools_; }
    MfcCursorTools& getCursorTools() override { return *cursorTools_; }
    MfcBitmap& getBitmap() override { return *bitmap_; }

    // Synchronises with the graph, then has the host window repaint at once.
    void update() override;

protected:
    // Mouse editing draws rubber bands straight on the screen image; after each mouse operation
    // the host shows the whole screen image again.
    void afterMouseEdit() override;
    // Has the host redraw only the area (a move or a selection change: the graph's members stay).
    void updateArea(const Rect& area) override;

private:
    // Shows cursors on whatever window is the host at the time.
    class HostCursor : public platform::CursorTarget {
    public:
        explicit HostCursor(MfcView& view) : view_(view) {}
        void setCursor(platform::StandardCursor cursor) override;

    private:
        MfcView& view_;
    };

    // The logical rectangle that the screen image shows.
    static Rect visibleArea(const platform::DeviceContext& screen);

    HostCursor hostCursor_{*this};
    std::unique_ptr<MfcDrawingTools> drawingTools_;
    std::unique_ptr<MfcCursorTools> cursorTools_;
    std::unique_ptr<MfcBitmap> bitmap_;
};

}  // namespace bx
