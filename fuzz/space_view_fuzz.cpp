// Space files with a graph view section: every input either loads or raises a std::exception; what
// loads is written again in both forms, drawn, measured and hit-tested.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "bx/drawing/Bitmap.h"
#include "bx/drawing/CursorTools.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/files/Space.h"
#include "bx/views/GraphView.h"
#include "bx/views/ViewFactories.h"
#include "tests/support/RecordingDrawingTools.h"

namespace {

// Ignores the cursor requests, so view code that sets a cursor can run with no window on the
// screen.
class QuietCursors : public bx::CursorTools {
public:
    void setArrowCursor() override {}
    void setWaitCursor() override {}
    void setAppStartingCursor() override {}
    void setCrossCursor() override {}
    void setSizeAllCursor() override {}
    void setSizeNSCursor() override {}
    void setSizeWECursor() override {}
    void setSizeNESWCursor() override {}
    void setSizeNWSECursor() override {}
    void setHelpCursor() override {}
    void setUpArrowCursor() override {}
    void setIBeamCursor() override {}
    void setNoCursor() override {}
};

// Keeps no pixels and no size: after create() with 800 by 600 the width and height are still 0.
class NoBitmap : public bx::Bitmap {
public:
    void loadFromResource(unsigned) override {}
    void create(bx::Size) override {}
    void release() override {}
    int getWidth() override { return 0; }
    int getHeight() override { return 0; }
};

// Serves drawing tools, cursors and bitmap from its own members, so the references it hands out
// hold as long as the view does.
class FuzzGraphView : public bx::GraphView {
public:
    using GraphView::GraphView;
    void eraseBackground(bx::Rect&) override {}
    void copyToScreen(bx::Rect) override {}
    bx::DrawingTools& getDrawingTools() override { return tools; }
    bx::CursorTools& getCursorTools() override { return cursors; }
    bx::Bitmap& getBitmap() override { return bitmap; }
    bx::test::RecordingDrawingTools tools;
    QuietCursors cursors;
    NoBitmap bitmap;
};

// Member order matters: the space and the view are built from the addresses of the property sets
// declared above them, and since members are destroyed in reverse order, both go before those
// sets.
struct Document {
    bx::FormalProperties vertex, edge, graph, graphVertex, graphEdge, vertexView, edgeView;
    bx::Space space{&vertex, &edge, &graph, &graphVertex, &graphEdge};
    FuzzGraphView view{&vertexView, &edgeView};
};

// Both written forms come first, ahead of the calls that select, rotate and flip. The hit-test
// results are dropped; the calls only have to return or throw.
void exercise(Document& document)
{
    std::ostringstream text;
    document.space.writeText(text, &document.view);
    document.space.printXml("fuzz.bxx", &document.view);
    bx::Rect area(0, 0, 1000, 1000);
    document.view.draw(area);
    document.view.getBounds();
    document.view.findVertexAt({50, 50});
    document.view.findEdgeAt({50, 50});
    document.view.selectInRect({0, 0, 200, 200}, false);
    document.view.setFadingDepth(7);
    document.view.syncWithGraph();
    document.view.rotate(1.5707964f);
    document.view.flipHorizontal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Views live in the factories; they must outlive every document, so the context is never destroyed.
    static bx::ViewFactories* factories = new bx::ViewFactories();
    (void)factories;
    // The first byte chooses the form.
    const bool xml = size > 0 && (data[0] & 1) != 0;
    // Skips the choosing byte: 5 bytes leave a text of 4, and an empty input gives offset 0 and
    // length 0, so data is not read.
    const std::string input(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
    Document document;
    document.view.space = &document.space;
    document.view.tools.keepCalls = false;
    // A std::exception is an accepted answer; anything else thrown leaves the function and ends
    // the run.
    try {
        if (xml) {
            document.space.parseXml(input, &document.view);
        } else {
            std::istringstream in(input);
            document.space.readText(in, &document.view);
        }
        exercise(document);
    } catch (const std::exception&) {
    }
    return 0;
}
