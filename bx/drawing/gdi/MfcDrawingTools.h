// The drawing tools on the platform's device contexts: a screen context given by each binding, an
// off-screen buffer made at the first screen binding, colours faded toward the background.
#pragma once

#include <map>
#include <memory>

#include "bx/drawing/DrawingTools.h"
#include "platform/gdi/DeviceContext.h"

namespace bx::platform {
class DeviceImage;
class OffscreenBuffer;
struct ArgbImage;
}  // namespace bx::platform

namespace bx {

class MfcIconImpl;

class MfcDrawingTools : public DrawingTools {
public:
    MfcDrawingTools();
    ~MfcDrawingTools() override;

    // Binds the tools to a context (std::runtime_error for null). The first screen (not printer)
    // binding makes the buffer when it is enabled: of the given size when both sides are non-zero,
    // else of the largest window size; a screen context larger than the buffer grows it. A later
    // binding only changes the screen context (and the current one when drawing to the screen).
    // The context must stay alive while bound: see releaseContext.
    void init(platform::DeviceContext* context, Size size);
    // Forgets a context that is about to be destroyed (a finished print job, a resized window),
    // with the images printed on it.
    void releaseContext(platform::DeviceContext* context);

    // Gives the buffer the screen context's viewport origin.
    virtual void syncViewportOrigin();
    // The image an icon prints with on the current (printer) context: its icon file's print copy,
    // else its loaded image; null when it has neither. Made once per job and image, so that every
    // icon of one file and size, on every page, shows the same one; kept until the printer context
    // is released (or another one prints).
    const platform::DeviceImage* printImageOf(const MfcIconImpl& icon);
    // Forgets which icon prints which image: the end-of-draw step of the window-bound view. The
    // job's images stay for its next pages.
    void clearImageListCache() { printImageOfIcon_.clear(); }
    std::size_t printImageCount() const { return printImages_.size(); }

    RgbColor getFadedPenColor() const { return fade(penColor_); }
    RgbColor getFadedFillColor() const { return fade(fillColor_); }
    // Each channel c becomes c + int((background - c) * fadingFactor) when fading is not 0.
    RgbColor fade(RgbColor colour) const;

    platform::DeviceContext* currentContext() const;
    platform::DeviceContext* screenContext() const { return screen_; }
    // The buffer's context, or null while there is no buffer.
    platform::DeviceContext* memoryContext() const;

    void drawToMemory() override;
    void drawToScreen() override;
    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void drawLine(Point from, Point to) override;
    void drawCircle(Point centre, int radius) override;
    void drawEllipse(Rect r) override;
    void drawTextWithFont(const std::u16string& text, const std::string& face, int height, int width, int orientation,
                          int weight, bool italic, bool underline, bool strikeout, Rect r) override;
    void drawText(const std::u16string& text, const std::string& face, int size, Rect r) override;
    Size measureTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                             int orientation, int weight, bool italic, bool underline, bool strikeout) override;
    Size measureText(const std::u16string& text, const std::string& face, int size) override;
    // A one-line text is as high as its font's line, whatever it says.
    int lineHeight(const std::string& face, int size) override;
    void drawRectangle(Rect r) override;
    void drawDiamond(Point centre, Size halfExtents) override;
    void fillRectangle(Rect r) override;
    void fillDiamond(Point centre, Size halfExtents) override;
    void fillCircle(Point centre, int radius) override;
    void fillEllipse(Rect r) override;
    RgbColor getPenColor() override { return penColor_; }
    RgbColor getFillColor() override { return fillColor_; }
    RgbColor getBackgroundColor() override { return backgroundColor_; }
    void setPenColor(RgbColor c) override { penColor_ = c; }
    void setFillColor(RgbColor c) override { fillColor_ = c; }
    void setBackgroundColor(RgbColor c) override { backgroundColor_ = c; }
    void copyFromMemoryToScreen(Point source, Point destination, Size size) override;
    void copyFromScreenToMemory(Point source, Point destination, Size size) override;
    bool isDrawingToMemory() override;
    bool isDrawingToScreen() override;
    void setCopyMode() override;
    void setXorMode() override;
    void setBlackMode() override;
    void beginBitmap(Bitmap& bitmap) override;
    void endBitmap(Bitmap& bitmap) override;
    void drawBitmapPart(Bitmap& bitmap, Point destination, Rect& source) override;
    void drawBitmap(Bitmap& bitmap, Point destination) override;
    // Makes the icon's implementation and loads it on first use; draws the placeholder when the
    // icon has no image (missing or unreadable file).
    void drawIcon(Icon& icon, Point topLeft, Size size) override;
    void setFontQuality(int quality) override { fontQuality_ = quality; }
    void setFontCharset(int charset) override { fontCharset_ = charset; }
    void beginPen() override;
    void endPen() override;
    void penLineTo(Point p) override;
    void penDrawLine(Point from, Point to) override;
    void penDrawCircle(Point centre, int radius) override;
    void penDrawEllipse(Rect r) override;
    void penDrawTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                             int orientation, int weight, bool italic, bool underline, bool strikeout, Rect r) override;
    void penDrawText(const std::u16string& text, const std::string& face, int size, Rect r) override;
    Size penMeasureTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                int orientation, int weight, bool italic, bool underline, bool strikeout) override;
    Size penMeasureText(const std::u16string& text, const std::string& face, int size) override;
    void penDrawRectangle(Rect r) override;
    void penDrawDiamond(Point centre, Size halfExtents) override;

    int getFontQuality() const { return fontQuality_; }
    int getFontCharset() const { return fontCharset_; }
    bool hasPersistentPen() const { return persistentContext_ != nullptr; }

private:
    // The pen that the tools make for one call: penWidth in the faded pen colour.
    platform::Pen toolPen() const;
    // Runs draw with the tool pen selected in the current context, then restores the pen.
    template <class Draw> void withToolPen(Draw draw);
    void makeBuffer(const platform::DeviceContext& context, Size size);
    void diamondOutline(platform::DeviceContext& context, Point centre, Size halfExtents);
    Size measure(const std::u16string& text, const platform::FontSpec& font) const;
    // The font of a size in tenths of a point; labels come in long runs of one font.
    const platform::FontSpec& pointFont(const std::string& face, int size);
    // The job's image of these pixels, made at their first print.
    const platform::DeviceImage* jobImage(std::shared_ptr<const platform::ArgbImage> pixels);
    void dropPrintImages();

    platform::DeviceContext* screen_ = nullptr;
    std::unique_ptr<platform::OffscreenBuffer> buffer_;
    bool toMemory_ = false;  // the last target asked for; holds from before the first binding
    RgbColor penColor_{0, 0, 0};
    RgbColor fillColor_{0, 0, 0};
    RgbColor backgroundColor_{255, 255, 255};
    int fontQuality_ = 0;
    int fontCharset_ = 1;
    platform::DeviceContext* persistentContext_ = nullptr;  // where the persistent pen is selected
    platform::Pen replacedPen_;
    platform::FontSpec pointFont_;  // for pointFontSize_ and pointFont_.face
    int pointFontSize_ = -1;
    // The images of the job on printContext_, by the pixels they show (each image holds them).
    std::map<const platform::ArgbImage*, std::unique_ptr<platform::DeviceImage>> printImages_;
    const platform::DeviceContext* printContext_ = nullptr;
    // Looked up by the icon only within one draw; null means the icon prints nothing.
    std::map<const MfcIconImpl*, const platform::DeviceImage*> printImageOfIcon_;
};

}  // namespace bx
