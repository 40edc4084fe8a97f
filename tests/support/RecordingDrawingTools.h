// A drawing-tools double that records what is drawn, with fixed text metrics. Header-only, so that
// tests of other areas and the benchmarks can use it too.
#pragma once

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <string>
#include <vector>

#include "bx/drawing/DrawingTools.h"

namespace bx {

// Readable failure messages for the geometry types.
inline void PrintTo(const Point& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}
// Prints the sides in the order the tests pass them to Rect, so a failure message can be compared
// directly with the expected value, as in {91, 41, 109, 59}.
inline void PrintTo(const Rect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const Size& s, std::ostream* out)
{
    *out << s.width << " x " << s.height;
}
// The conversion to int makes each channel print as a number; a character-sized channel would
// otherwise be streamed as a character.
inline void PrintTo(const RgbColor& c, std::ostream* out)
{
    *out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

}  // namespace bx

namespace bx::test {

// One drawing operation with the state it was drawn in.
struct DrawCall {
    std::string op;             // the operation's name, e.g. "penDrawRectangle"
    std::vector<Point> points;  // point arguments; lineTo and penLineTo record {from, to}
    Rect rect;                  // rectangle argument
    Size size;                  // half extents or size argument
    int number = 0;             // radius or text size
    std::u16string text;
    std::string face;
    RgbColor pen;                // pen colour at the time of the call
    RgbColor fill;               // fill colour at the time of the call
    int penWidth = 0;            // the tools' penWidth at the time of the call
    bool persistentPen = false;  // whether beginPen's pen was selected
    // The tools' fading at the time of the call.
    int fading = 0;
};

// Each drawing override goes through record(), which snapshots the current state and returns the
// new entry for the override to add its arguments to. Setters of colours and fonts only change
// state: their effect shows in the calls recorded afterwards.
class RecordingDrawingTools : public DrawingTools {
public:
    // Text metrics: charWidth per UTF-16 unit, textHeight per line, whatever the face and size.
    int charWidth = 6;
    int textHeight = 12;
    // Whether lineHeight tells textHeight (the height of every text) or, as by default, -1.
    bool tellsLineHeight = false;
    // When false, calls are only counted (for benchmarks).
    bool keepCalls = true;

    std::vector<DrawCall> calls;
    // Goes up for each recorded operation even when keepCalls is false, when calls stays as it
    // was.
    std::size_t callCount = 0;
    int beginPenCalls = 0;
    int endPenCalls = 0;
    bool penSelected = false;
    // Where the next lineTo or penLineTo starts. Moved by moveTo and by those two, but not by
    // drawLine or penDrawLine, which carry both end points.
    Point current;
    RgbColor pen;
    RgbColor fill;
    RgbColor background{255, 255, 255};
    bool toMemory = false;
    int fontQuality = 0;
    int fontCharset = 1;

    // The recorded calls of one operation, in order.
    std::vector<DrawCall> named(const std::string& op) const
    {
        std::vector<DrawCall> result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                     [&op](const DrawCall& c) { return c.op == op; });
        return result;
    }
    // Looks only at the kept calls, so with keepCalls false it does not see new operations; use
    // callCount for those.
    std::size_t count(const std::string& op) const
    {
        return std::count_if(calls.begin(), calls.end(), [&op](const DrawCall& c) { return c.op == op; });
    }
    // Forgets the recorded operations only. Colours, the current point, the selected pen, the
    // memory target and the beginPen and endPen counters carry over, so a test that needs them
    // fresh must reset them itself.
    void clear()
    {
        calls.clear();
        callCount = 0;
    }

    // Width grows with the UTF-16 length and height is that of one line: with the default metrics
    // u"abc" is 18 x 12 and an empty text is 0 x 12. Line breaks in the text do not add height.
    Size textSize(const std::u16string& text) const
    {
        return {static_cast<std::uint64_t>(charWidth) * text.size(), static_cast<std::uint64_t>(textHeight)};
    }

    // Without memoryBufferEnabled the target stays, or becomes, the screen, so a test must enable
    // the buffer before it can see drawing to memory.
    void drawToMemory() override { toMemory = memoryBufferEnabled; }
    void drawToScreen() override { toMemory = false; }
    void moveTo(Point p) override
    {
        // The point is recorded as an operation of its own, so moves show up in calls between the
        // segments they separate.
        record("moveTo").points = {p};
        current = p;
    }
    void lineTo(Point p) override { segment("lineTo", p); }
    void drawLine(Point from, Point to) override { record("drawLine").points = {from, to}; }
    void drawCircle(Point centre, int radius) override { circle("drawCircle", centre, radius); }
    void drawEllipse(Rect r) override { record("drawEllipse").rect = r; }
    // Only the text, face, height and rectangle are kept. The other numbers and the flags are
    // dropped, so a test cannot check them through the record.
    void drawTextWithFont(const std::u16string& text, const std::string& face, int height, int, int, int, bool, bool,
                          bool, Rect r) override
    {
        textCall("drawTextWithFont", text, face, height).rect = r;
    }
    void drawText(const std::u16string& text, const std::string& face, int size, Rect r) override
    {
        textCall("drawText", text, face, size).rect = r;
    }
    Size measureTextWithFont(const std::u16string& text, const std::string&, int, int, int, int, bool, bool,
                             bool) override
    {
        return textSize(text);
    }
    Size measureText(const std::u16string& text, const std::string&, int) override { return textSize(text); }
    // With tellsLineHeight false the answer is -1, which lets a test exercise a caller's path for
    // tools that cannot tell a line's height.
    int lineHeight(const std::string&, int) override { return tellsLineHeight ? textHeight : -1; }
    void drawRectangle(Rect r) override { record("drawRectangle").rect = r; }
    void drawDiamond(Point centre, Size half) override { diamond("drawDiamond", centre, half); }
    void fillRectangle(Rect r) override { record("fillRectangle").rect = r; }
    void fillDiamond(Point centre, Size half) override { diamond("fillDiamond", centre, half); }
    void fillCircle(Point centre, int radius) override { circle("fillCircle", centre, radius); }
    void fillEllipse(Rect r) override { record("fillEllipse").rect = r; }
    RgbColor getPenColor() override { return pen; }
    RgbColor getFillColor() override { return fill; }
    RgbColor getBackgroundColor() override { return background; }
    void setPenColor(RgbColor c) override { pen = c; }
    void setFillColor(RgbColor c) override { fill = c; }
    void setBackgroundColor(RgbColor c) override { background = c; }
    void copyFromMemoryToScreen(Point source, Point destination, Size size) override
    {
        // The reference points into calls and holds only until the next record(), which may
        // reallocate the vector; finish filling it in first.
        DrawCall& c = record("copyFromMemoryToScreen");
        c.points = {source, destination};
        c.size = size;
    }
    void copyFromScreenToMemory(Point source, Point destination, Size size) override
    {
        DrawCall& c = record("copyFromScreenToMemory");
        c.points = {source, destination};
        c.size = size;
    }
    bool isDrawingToMemory() override { return toMemory; }
    bool isDrawingToScreen() override { return !toMemory; }
    // Mode changes are logged in sequence with the drawing, but no mode is stored in the entries:
    // to learn which mode a shape was drawn in, look back to the last mode entry before it.
    void setCopyMode() override { record("setCopyMode"); }
    void setXorMode() override { record("setXorMode"); }
    void setBlackMode() override { record("setBlackMode"); }
    void beginBitmap(Bitmap&) override { record("beginBitmap"); }
    void endBitmap(Bitmap&) override { record("endBitmap"); }
    // Copies the source rectangle into the entry, so later changes by the caller do not alter the
    // record. The bitmap itself is not noted.
    void drawBitmapPart(Bitmap&, Point destination, Rect& source) override
    {
        DrawCall& c = record("drawBitmapPart");
        c.points = {destination};
        c.rect = source;
    }
    void drawBitmap(Bitmap&, Point destination) override { record("drawBitmap").points = {destination}; }
    void drawIcon(Icon&, Point topLeft, Size size) override
    {
        DrawCall& c = record("drawIcon");
        c.points = {topLeft};
        c.size = size;
    }
    void setFontQuality(int quality) override { fontQuality = quality; }
    void setFontCharset(int charset) override { fontCharset = charset; }
    // Counted apart from calls, so it adds no entry. Until endPen(), entries are marked
    // persistentPen; the flag does not nest, and one endPen() clears it after several beginPen()
    // calls.
    void beginPen() override
    {
        ++beginPenCalls;
        penSelected = true;
    }
    void endPen() override
    {
        ++endPenCalls;
        penSelected = false;
    }
    void penLineTo(Point p) override { segment("penLineTo", p); }
    void penDrawLine(Point from, Point to) override { record("penDrawLine").points = {from, to}; }
    void penDrawCircle(Point centre, int radius) override { circle("penDrawCircle", centre, radius); }
    void penDrawEllipse(Rect r) override { record("penDrawEllipse").rect = r; }
    void penDrawTextWithFont(const std::u16string& text, const std::string& face, int height, int, int, int, bool, bool,
                             bool, Rect r) override
    {
        textCall("penDrawTextWithFont", text, face, height).rect = r;
    }
    void penDrawText(const std::u16string& text, const std::string& face, int size, Rect r) override
    {
        textCall("penDrawText", text, face, size).rect = r;
    }
    // Same metrics as measureTextWithFont, so a layout comes out alike with and without the
    // persistent pen.
    Size penMeasureTextWithFont(const std::u16string& text, const std::string&, int, int, int, int, bool, bool,
                                bool) override
    {
        return textSize(text);
    }
    Size penMeasureText(const std::u16string& text, const std::string&, int) override { return textSize(text); }
    void penDrawRectangle(Rect r) override { record("penDrawRectangle").rect = r; }
    void penDrawDiamond(Point centre, Size half) override { diamond("penDrawDiamond", centre, half); }

private:
    // Stands in for a kept entry when keepCalls is false, so that the overrides can write their
    // arguments without a branch of their own.
    DrawCall scratch_;

    DrawCall& record(const char* op)
    {
        ++callCount;
        if (!keepCalls) {
            // Reset each time so that points and texts of earlier calls do not linger in it.
            scratch_ = DrawCall();
            return scratch_;
        }
        DrawCall& c = calls.emplace_back();
        // The state is copied now, not looked up later: a colour set after this call leaves the
        // entry unchanged.
        c.op = op;
        c.pen = pen;
        c.fill = fill;
        c.penWidth = penWidth;
        c.persistentPen = penSelected;
        c.fading = fading;
        return c;
    }
    // Records the full segment, then moves on. After moveTo (0, 0), lineTo (10, 0) and lineTo (10,
    // 5) give {(0, 0), (10, 0)} and {(10, 0), (10, 5)}. The entry must be filled before current
    // changes, or both ends would be the same.
    void segment(const char* op, Point to)
    {
        record(op).points = {current, to};
        current = to;
    }
    void circle(const char* op, Point centre, int radius)
    {
        DrawCall& c = record(op);
        c.points = {centre};
        c.number = radius;
    }
    void diamond(const char* op, Point centre, Size half)
    {
        DrawCall& c = record(op);
        c.points = {centre};
        c.size = half;
    }
    // Returns the entry so that the caller can add the rectangle. The number is the height for the
    // WithFont forms and the size for the others.
    DrawCall& textCall(const char* op, const std::u16string& text, const std::string& face, int size)
    {
        DrawCall& c = record(op);
        c.text = text;
        c.face = face;
        c.number = size;
        return c;
    }
};

}  // namespace bx::test
