// The drawing interface through which graph views and element views draw; the platform implements it.
#pragma once

#include <string>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"
#include "bx/drawing/Size.h"
#include "bx/model/values/RgbColor.h"

namespace bx {

class Bitmap;
class Icon;

// Lines, shapes, fills, text, icons and bitmaps on the current target (screen or off-screen buffer).
// "The pen" is a solid pen of penWidth in the pen colour; every colour is faded towards the background
// by `fading` percent when it is not 0. Texts are UTF-16; face names are narrow strings.
class DrawingTools {
public:
    bool memoryBufferEnabled = false;  // set only by enableMemoryBuffer
    bool initialized = false;          // set by the implementation's first binding to a target
    int fading = 0;                    // percent; 0 draws colours as they are
    int penWidth = 1;                  // width of every pen the tools create
    double fadingFactor = 0.0;         // fading / 100, kept beside it by whoever sets fading
    Size bufferSize;                   // size of the off-screen buffer, fixed at the first binding

    virtual ~DrawingTools() = default;

    // Allows drawing to an off-screen buffer; only before the first binding (std::logic_error after it).
    void enableMemoryBuffer();

    virtual void drawToMemory() = 0;
    virtual void drawToScreen() = 0;
    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    virtual void drawLine(Point from, Point to) = 0;
    virtual void drawCircle(Point centre, int radius) = 0;
    virtual void drawEllipse(Rect r) = 0;
    // Text centred horizontally in r; lines break only at line ends in the text.
    virtual void drawTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                  int orientation, int weight, bool italic, bool underline, bool strikeout, Rect r) = 0;
    // One line, centred horizontally and aligned to the top of r; size in tenths of a point.
    virtual void drawText(const std::u16string& text, const std::string& face, int size, Rect r) = 0;
    virtual Size measureTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                     int orientation, int weight, bool italic, bool underline, bool strikeout) = 0;
    virtual Size measureText(const std::u16string& text, const std::string& face, int size) = 0;
    // The height that measureText gives every text in this font, or -1 when it depends on the text.
    virtual int lineHeight(const std::string& /*face*/, int /*size*/) { return -1; }
    virtual void drawRectangle(Rect r) = 0;
    // Outline through (cx - w, cy), (cx, cy - h), (cx + w, cy), (cx, cy + h).
    virtual void drawDiamond(Point centre, Size halfExtents) = 0;
    virtual void fillRectangle(Rect r) = 0;
    virtual void fillDiamond(Point centre, Size halfExtents) = 0;
    virtual void fillCircle(Point centre, int radius) = 0;
    virtual void fillEllipse(Rect r) = 0;
    virtual RgbColor getPenColor() = 0;
    virtual RgbColor getFillColor() = 0;
    virtual RgbColor getBackgroundColor() = 0;
    virtual void setPenColor(RgbColor c) = 0;
    virtual void setFillColor(RgbColor c) = 0;
    virtual void setBackgroundColor(RgbColor c) = 0;
    virtual void copyFromMemoryToScreen(Point source, Point destination, Size size) = 0;
    virtual void copyFromScreenToMemory(Point source, Point destination, Size size) = 0;
    virtual bool isDrawingToMemory() = 0;
    virtual bool isDrawingToScreen() = 0;
    virtual void setCopyMode() = 0;
    virtual void setXorMode() = 0;
    virtual void setBlackMode() = 0;
    virtual void beginBitmap(Bitmap& bitmap) = 0;
    virtual void endBitmap(Bitmap& bitmap) = 0;
    // The source rectangle is first clipped in place to the bitmap's width and height.
    virtual void drawBitmapPart(Bitmap& bitmap, Point destination, Rect& source) = 0;
    virtual void drawBitmap(Bitmap& bitmap, Point destination) = 0;
    // Creates the icon's platform implementation on first use.
    virtual void drawIcon(Icon& icon, Point topLeft, Size size) = 0;
    // Grey frame with the word "Icon" where no icon implementation exists; leaves pen width 1 and grey pen.
    virtual void drawMissingIcon(Point topLeft, Size size);
    virtual void setFontQuality(int quality) = 0;
    virtual void setFontCharset(int charset) = 0;
    // Selects a persistent pen until endPen; a second call replaces it by one of the current colour and width.
    virtual void beginPen() = 0;
    // Restores what beginPen replaced; nothing when no persistent pen is selected.
    virtual void endPen() = 0;
    virtual void penLineTo(Point p) = 0;
    virtual void penDrawLine(Point from, Point to) = 0;
    virtual void penDrawCircle(Point centre, int radius) = 0;
    virtual void penDrawEllipse(Rect r) = 0;
    virtual void penDrawTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                     int orientation, int weight, bool italic, bool underline, bool strikeout,
                                     Rect r) = 0;
    virtual void penDrawText(const std::u16string& text, const std::string& face, int size, Rect r) = 0;
    virtual Size penMeasureTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                        int orientation, int weight, bool italic, bool underline, bool strikeout) = 0;
    virtual Size penMeasureText(const std::u16string& text, const std::string& face, int size) = 0;
    virtual void penDrawRectangle(Rect r) = 0;
    virtual void penDrawDiamond(Point centre, Size halfExtents) = 0;
};

}  // namespace bx
