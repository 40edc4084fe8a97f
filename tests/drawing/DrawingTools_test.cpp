// The drawing interface's own behaviour: the memory-buffer switch, the missing-icon placeholder and
// the scoped pen.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "bx/drawing/ScopedPen.h"
#include "tests/support/RecordingDrawingTools.h"

namespace {

using bx::Point;
using bx::Rect;
using bx::RgbColor;
using bx::Size;
using bx::test::RecordingDrawingTools;

// The switch decides whether the first binding makes a memory buffer, so it is accepted only while
// initialized is still false.
TEST(DrawingToolsTest, MemoryBufferCanBeEnabledOnlyBeforeTheFirstBinding)
{
    RecordingDrawingTools tools;
    tools.enableMemoryBuffer();
    EXPECT_TRUE(tools.memoryBufferEnabled);

    RecordingDrawingTools bound;
    // Setting the flag by hand stands in for a real binding, so this test needs no device context.
    bound.initialized = true;
    try {
        bound.enableMemoryBuffer();
        FAIL() << "no error after the first binding";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DrawingTools::enableMemoryBuffer() shall only be called before initialization");
    }
    // The refusal must come before the flag is written; a caller that catches the error finds the
    // tools unchanged.
    EXPECT_FALSE(bound.memoryBufferEnabled);
}

TEST(DrawingToolsTest, InitialMembers)
{
    RecordingDrawingTools tools;
    EXPECT_FALSE(tools.memoryBufferEnabled);
    EXPECT_FALSE(tools.initialized);
    EXPECT_EQ(tools.fading, 0);
    EXPECT_EQ(tools.penWidth, 1);
    EXPECT_EQ(tools.fadingFactor, 0.0);
    EXPECT_EQ(tools.bufferSize, Size(0, 0));
}

TEST(DrawingToolsTest, MissingIconDrawsAGreyFrameWithTheWordIconCentred)
{
    RecordingDrawingTools tools;
    tools.penWidth = 3;
    // The frame runs from the position to position plus size: 10 + 32 = 42 and 20 + 32 = 52. The
    // width of 3 set above must not reach it, because the placeholder sets its own width of 1.
    tools.drawMissingIcon({10, 20}, {32, 32});

    ASSERT_EQ(tools.calls.size(), 2u);
    const auto& frame = tools.calls[0];
    EXPECT_EQ(frame.op, "drawRectangle");
    EXPECT_EQ(frame.rect, Rect(10, 20, 42, 52));
    EXPECT_EQ(frame.pen, (RgbColor{80, 80, 80}));
    EXPECT_EQ(frame.penWidth, 1);

    const auto& word = tools.calls[1];
    EXPECT_EQ(word.op, "drawText");
    EXPECT_EQ(word.text, u"Icon");
    EXPECT_EQ(word.face, "Tahoma");
    EXPECT_EQ(word.number, 96);
    // Measured 24 x 12 by the double: centred on (26, 36).
    EXPECT_EQ(word.rect, Rect(14, 30, 38, 42));
    // Neither the width nor the colour is restored.
    EXPECT_EQ(tools.penWidth, 1);
    EXPECT_EQ(tools.getPenColor(), (RgbColor{80, 80, 80}));
}

TEST(DrawingToolsTest, MissingIconOfAHugeSizeStaysInsideTheIntRange)
{
    RecordingDrawingTools tools;
    // 2000000000 + 2000000000 is 4000000000, beyond INT_MAX (2147483647), and signed overflow is
    // undefined in C++. The far edges and the font size are therefore expected to stop at INT_MAX.
    tools.drawMissingIcon({2000000000, 2000000000}, {2000000000, 2000000000});
    ASSERT_EQ(tools.calls.size(), 2u);
    EXPECT_EQ(tools.calls[0].rect, Rect(2000000000, 2000000000, INT_MAX, INT_MAX));
    EXPECT_EQ(tools.calls[1].number, INT_MAX);
}

// Stack unwinding destroys the pen before the handler is entered, so the counters read after the
// try block already include the end call. One begin must be matched by exactly one end.
TEST(DrawingToolsTest, ScopedPenEndsThePenAlsoWhenItsScopeIsLeftByAnException)
{
    RecordingDrawingTools tools;
    try {
        bx::ScopedPen pen(tools);
        EXPECT_TRUE(tools.penSelected);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(tools.beginPenCalls, 1);
    EXPECT_EQ(tools.endPenCalls, 1);
    EXPECT_FALSE(tools.penSelected);
}

}  // namespace
