/*
 * Shows the document's graph in a scrolling window, passes mouse and keyboard input to it, and
 * prints it in tiles. Drawing goes to an off-screen image first: changes mark parts of the
 * viewport in m_dirty, and paintEvent redraws those parts and copies the image to the window.
 * OnDraw serves both screen and printer, told apart by the context it gets. The graph view's
 * drawing tools hold one context at a time, so mouse code calls BindForMouse first, and a context
 * is released from the tools before it is destroyed. Print code changes the view's scales and
 * restores them through a guard.
 */
#include "app/view/CBxEditView.h"

#include "app/document/CBxEditDoc.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/Resource.h"
#include "bx/geometry/IntGeometry.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "platform/framework/ContextMenuRegistry.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/ErrorBarrier.h"
#include "platform/framework/MenuResource.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/QtCursors.h"
#include "platform/gdi/PixelScale.h"
#include "platform/gdi/QtDeviceContext.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Taken as the screen's pixels per millimetre when a print pass comes before the first screen
// draw.
constexpr float kPrinterFirstPixelsPerMm = 3.43f;
// 96 pixels to the inch, about 3.78 per millimetre, for a device that reports no physical size.
constexpr float kFallbackPixelsPerMm = 96.0f / 25.4f;
constexpr std::int64_t kMaxPages = 65535;  // the print information's 16-bit page number
constexpr int kPagesWithoutAsking = 100;   // a larger job is asked for, or refused without a window

// The right and bottom of a bx::Rect lie outside it, while a QRect made from two points includes
// both. A rectangle from 0 to 10 therefore becomes the pixels 0 to 9, still 10 wide.
QRect ToQRect(const bx::Rect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Restores the graph view's printing flag, scales and drawing target after a print job.
class PrintModeGuard {
public:
    // Construct this before OnBeginPrinting changes the view, so that the values it saves are
    // those of the screen.
    explicit PrintModeGuard(bx::MfcView& view)
        : m_view(view),
          m_printing(view.printing),
          m_toMemory(view.getDrawingTools().isDrawingToMemory())
    {
    }
    ~PrintModeGuard()
    {
        m_view.printing = m_printing;
        // The scales are not saved: 1 is the value that the screen code here works with.
        m_view.scaleX = 1.0f;
        m_view.scaleY = 1.0f;
        if (m_toMemory)
            m_view.getDrawingTools().drawToMemory();
        else
            m_view.getDrawingTools().drawToScreen();
    }
    PrintModeGuard(const PrintModeGuard&) = delete;
    PrintModeGuard& operator=(const PrintModeGuard&) = delete;

private:
    bx::MfcView& m_view;
    bool m_printing;
    bool m_toMemory;
};

}  // namespace

CBxEditView::CBxEditView(CBxEditDoc& document, CBxEditApp& app, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_document(document),
      m_app(app)
{
    setObjectName(QStringLiteral("BxEditView"));
    viewport()->setObjectName(QStringLiteral("BxEditViewport"));
    // Moves are then reported without a pressed button too, so the graph view can follow the
    // pointer.
    viewport()->setMouseTracking(true);
    // paintEvent covers the exposed region from the screen image, so Qt need not clear it
    // beforehand, which would flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The mouse's menu opens on the right button's release, by hit test; the keyboard's comes as a
    // context-menu event.
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The handler captures this view, so the destructor has to take it back. The document is used
    // there as well and must outlive the view.
    m_document.SetContentReplacedHandler([this] { ContentReplaced(); });
}

CBxEditView::~CBxEditView()
{
    m_document.SetContentReplacedHandler({});
    if (bx::MfcView* view = GraphView()) {
        // The drawing tools belong to the document's graph view, which may live on; they must not
        // keep a context that dies with this window.
        view->getDrawingTools().releaseContext(m_screenContext.get());
        // Another window may have taken over as host in the meantime; its pointer is left alone.
        if (view->hostWindow == this)
            view->hostWindow = nullptr;
    }
}

// Fetched from the document at each call rather than kept, because the document can replace its
// content. Null when there is no graph view, which callers have to test.
bx::MfcView* CBxEditView::GraphView() const
{
    return m_document.m_pGraphView.get();
}

// Adds the scroll offset to a viewport position. With the bars at 300 and 0, a click at (10, 20)
// is the logical point (310, 20).
bx::Point CBxEditView::LogicalPoint(const QPoint& p) const
{
    return bx::Point(p.x() + horizontalScrollBar()->value(), p.y() + verticalScrollBar()->value());
}

void CBxEditView::OnInitialUpdate()
{
    UpdateScrollSizes();
    OnUpdate();
}

// Marks the whole viewport stale and schedules a paint. Both steps are needed: without the m_dirty
// entry the paint would just copy the old image again.
void CBxEditView::OnUpdate()
{
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

void CBxEditView::ContentReplaced()
{
    // These pointers lead into the replaced graph and would dangle if a context command used them.
    m_pContextVertex = nullptr;
    m_pContextVertexViewValues = nullptr;
    m_pContextEdge = nullptr;
    m_pContextEdgeViewValues = nullptr;
    // A paint error in the new content may be reported once again.
    m_paintErrorReported = false;
    m_leaveRequested = false;
    if (bx::MfcView* view = GraphView())
        view->hostWindow = this;
    // Another document is shown from its top-left corner.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    OnUpdate();
}

// Measures the graph at screen scale and fits the scroll bars to it. Call it after a change to the
// graph's extent or the viewport's size.
void CBxEditView::UpdateScrollSizes()
{
    QSize total(1, 1);
    if (bx::MfcView* view = GraphView()) {
        // getBounds depends on these values, as OnBeginPrinting uses it to measure in printer
        // pixels; the scroll range needs screen pixels.
        view->printing = false;
        view->scaleX = 1.0f;
        view->scaleY = 1.0f;
        const bx::Rect bounds = view->getBounds();
        // The difference is taken in 64 bits, since two int coordinates can lie further apart than
        // an int holds. The cap at half the int range leaves later additions room.
        const auto side = [](long long a, long long b, int margin) {
            return static_cast<int>(
                std::min<long long>(std::llabs(b - a) + margin, std::numeric_limits<int>::max() / 2));
        };
        total = QSize(side(bounds.left, bounds.right, m_nMarginX), side(bounds.top, bounds.bottom, m_nMarginY));
    }
    m_totalSize = total;
    const QSize page = viewport()->size();
    // The last position puts the content's end at the viewport's edge: a total width of 1200 in a
    // viewport of 800 gives the range 0 to 400. Content that fits gives 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, total.height() - page.height()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    // One arrow click moves a tenth of the viewport; the lower limit of 1 keeps a tiny window
    // scrollable.
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 10));
}

// Queues a paint and returns; the window changes when the event loop delivers it.
void CBxEditView::redrawNow()
{
    OnUpdate();
}

// Marks one logical rectangle stale, converted to viewport coordinates. With the bar at 40, a left
// side of 100 becomes 59: 60 after scrolling, less the extra pixel.
void CBxEditView::redrawArea(const bx::Rect& logicalArea)
{
    // In 64 bits and clipped to the viewport before it becomes a QRect: an element without a view
    // reaches across the whole int range. One pixel more on each side, as the drawing may round.
    const bx::Rect area = bx::normalized(logicalArea);
    const QRect port = viewport()->rect();
    const std::int64_t dx = horizontalScrollBar()->value();
    const std::int64_t dy = verticalScrollBar()->value();
    const std::int64_t left = std::max<std::int64_t>(std::int64_t{area.left} - dx - 1, port.left());
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{area.top} - dy - 1, port.top());
    // QRect's right() is the last pixel inside, so 1 is added to compare it with an exclusive
    // side.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{area.right} - dx + 1, port.right() + 1);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{area.bottom} - dy + 1, port.bottom() + 1);
    // Nothing of the area is visible, so neither the image nor the window needs work.
    if (left >= right || top >= bottom)
        return;
    const QRect visible(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top));
    m_dirty += visible;
    viewport()->update(visible);
}

// Shows pixels already drawn on the screen image. It leaves m_dirty alone on purpose: a stale
// entry would make the paint redraw the graph there and wipe the rubber figure.
void CBxEditView::flushRect(const bx::Rect& area)
{
    // Only rubber bands and rubber lines draw on the screen image outside a paint; without one
    // before or after the mouse operation there is nothing new to show.
    const bx::MfcView* view = GraphView();
    // Both moments count: a figure that was just erased existed before the operation, and one that
    // was just drawn exists now.
    if (view && !m_figureBeforeMouse && !view->hasXorFigure())
        return;
    // The screen image already holds the pixels: show them at the next pass.
    viewport()->update(ToQRect(bx::normalized(area)));
}

void CBxEditView::setCursor(bx::platform::StandardCursor cursor)
{
    viewport()->setCursor(QCursor(bx::platform::qtCursorShape(cursor)));
}

double CBxEditView::ScreenPixelRatio() const
{
    const double ratio = viewport()->devicePixelRatioF();
    // Written as a negated comparison so that NaN ends up here too, along with zero and negative
    // ratios.
    if (!(ratio > 0.0))
        return 1.0;
    return std::clamp(ratio, bx::platform::PixelScale::minRatio, bx::platform::PixelScale::maxRatio);
}

// Makes the screen image and its context fit the viewport, and returns at once when size and ratio
// still match. At a ratio of 1.5, a viewport of 800 by 600 needs an image of 1200 by 900.
void CBxEditView::EnsureScreenImage()
{
    // The image holds the window's device pixels: its logical size times the screen's ratio.
    const double ratio = ScreenPixelRatio();
    const bx::platform::PixelScale scale(ratio);
    // An empty size would give a null QImage, which cannot be painted on.
    const QSize logical = viewport()->size().expandedTo(QSize(1, 1));
    const QSize size(int(scale.deviceLength(logical.width())), int(scale.deviceLength(logical.height())));
    if (m_screenContext && m_screen.size() == size && m_screenContext->pixelRatio() == ratio)
        return;
    // The order matters: the tools let go of the context, the context is destroyed, and then the
    // image it draws into is replaced.
    if (bx::MfcView* view = GraphView())
        view->getDrawingTools().releaseContext(m_screenContext.get());
    m_screenContext.reset();
    m_screen = QImage(size, QImage::Format_RGB32);
    m_screen.fill(Qt::white);
    m_screenContext = bx::platform::makeImageContext(m_screen, ratio);
    // The new image is blank, so the whole viewport has to be drawn again.
    m_dirty = QRegion(viewport()->rect());
}

// Works out the screen's pixels per millimetre, for instance 960 pixels over 254 mm, about 3.78.
// The results are above zero, which lets OnDraw and OnBeginPrinting read 0 as not yet measured.
void CBxEditView::MeasureScreen()
{
    const QWidget& device = *viewport();
    const float x = device.widthMM() > 0 ? float(device.width()) / float(device.widthMM()) : 0.0f;
    const float y = device.heightMM() > 0 ? float(device.height()) / float(device.heightMM()) : 0.0f;
    m_fPixelsPerMmX = x > 0.0f ? x : kFallbackPixelsPerMm;
    m_fPixelsPerMmY = y > 0.0f ? y : kFallbackPixelsPerMm;
}

// The screen path calls this just before OnDraw with the same clip; PrintDocument calls OnDraw
// alone.
void CBxEditView::OnEraseBkgnd(bx::platform::DeviceContext& context, const bx::Rect& logicalClip)
{
    bx::MfcView* view = GraphView();
    if (!view)
        return;
    view->getDrawingTools().init(&context, bx::Size(0, 0));
    bx::Rect area = logicalClip;
    view->eraseBackground(area);
}

// Draws the graph on a screen or printer context. For a printer, OnBeginPrinting must have set the
// view's scales first, since they are used here as they stand.
void CBxEditView::OnDraw(bx::platform::DeviceContext& context, const bx::Rect& logicalClip)
{
    if (m_fPixelsPerMmX == 0.0f) {
        if (context.isPrinter()) {
            m_fPixelsPerMmX = kPrinterFirstPixelsPerMm;
            m_fPixelsPerMmY = kPrinterFirstPixelsPerMm;
        } else {
            MeasureScreen();
        }
    }
    // Held until the end of the draw, so that code taking the same lock cannot change the graph
    // halfway through.
    bx::ScopedLock lock(m_document.m_mutex);
    bx::MfcView* view = GraphView();
    bx::Graph* graph = m_document.m_pGraph;
    if (!view || !graph)
        return;
    // The settings are copied from the application at every draw, so a changed setting takes
    // effect at the next paint.
    view->printing = context.isPrinter();
    view->fadingMaximum = m_app.m_nFadingMaximum;
    // A stored -1 is the off value of 32 bits.
    view->setFadingDepth(m_app.m_bFadingEnabled ? std::uint64_t(static_cast<std::uint32_t>(m_app.m_nDepthOfField))
                                                : bx::GraphView::fadingOff);
    bx::MfcDrawingTools& tools = view->getDrawingTools();
    // Clears what an earlier draw may have left in the tools.
    tools.fading = 0;
    tools.fadingFactor = 0.0;
    // Exceptions end here because Qt does not support them passing out of an event handler such as
    // paintEvent.
    try {
        view->hostWindow = this;
        bx::Rect area = logicalClip;
        if (context.isPrinter()) {
            // The two extra pixels match the clip from PrintDocument, which reaches one pixel past
            // the page on either side.
            tools.init(&context, bx::Size(std::uint64_t(context.width() + 2), std::uint64_t(context.height() + 2)));
        } else {
            // The screen is drawn at scale 1, whatever a print pass set.
            view->scaleX = 1.0f;
            view->scaleY = 1.0f;
            tools.init(&context, bx::Size(0, 0));
        }
        view->setGraph(graph);
        graph->attach(view);
        view->draw(area);
    } catch (const std::exception& error) {
        QueuePaintError(QStringLiteral("Error in CBxEditView::OnDraw() :\n") + QString::fromUtf8(error.what()));
    } catch (...) {
        QueuePaintError(QStringLiteral("Unknown exception in CBxEditView::OnDraw()"));
    }
}

void CBxEditView::QueuePaintError(const QString& text)
{
    // Never a modal box inside a paint; once until the document changes.
    if (m_paintErrorReported)
        return;
    // Set before the message is shown, so that further failing paints queue no second one.
    // ContentReplaced clears it.
    m_paintErrorReported = true;
    // A zero timer fires from the event loop, after the paint has returned. With this view as its
    // context object, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this, text] {
        const QString caption = m_app.host() ? m_app.host()->strings().windowTitle : QStringLiteral("BxEdit");
        m_app.messageBox().show({this, caption, text, platform::MessageIcon::None, platform::MessageButtons::Ok});
    });
}

// Works in two stages: stale parts of the exposed region are redrawn on the screen image, then the
// image is copied to the window. A paint caused by uncovering the window finds nothing stale and
// just copies.
void CBxEditView::paintEvent(QPaintEvent* event)
{
    EnsureScreenImage();
    const QRegion toDraw = m_dirty & event->region();
    if (!toDraw.isEmpty()) {
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // The negative scroll offset moves the logical point at the scroll position to the image's
        // corner.
        m_screenContext->setViewportOrigin(bx::platform::Point(-scroll.x(), -scroll.y()));
        // At a fractional ratio the device pixels at a rectangle's sides may belong to the logical
        // pixels beside it (the first row and column of the window too): those are drawn as well.
        const double ratio = m_screenContext->pixelRatio();
        // At a ratio of 1.5, logical pixel 0 ends in the middle of device pixel 1, which it shares
        // with logical pixel 1. At a ratio of 2 no device pixel is shared, so no border is added.
        const int shared = ratio == std::floor(ratio) ? 0 : 1;
        const auto drawRect = [&](const QRect& r) {
            const QRect logical = r.translated(scroll);
            const bx::Rect clip(logical.left() - shared, logical.top() - shared, logical.right() + 1 + shared,
                                logical.bottom() + 1 + shared);
            if (!GraphView()) {
                // With no graph to draw, the area is filled white by a plain painter, which works
                // in the image's device pixels and so needs the converted rectangle.
                const bx::platform::Rect device = m_screenContext->deviceRect({clip.left, clip.top, clip.right, clip.bottom});
                QPainter blank(&m_screen);
                blank.fillRect(QRect(device.left, device.top, device.width(), device.height()), Qt::white);
                return;
            }
            OnEraseBkgnd(*m_screenContext, clip);
            OnDraw(*m_screenContext, clip);
        };
        // Each draw walks every element: one draw of the bounding box costs less than several.
        drawRect(toDraw.boundingRect());
        m_screenContext->finish();
        // The whole bounding box was drawn, including parts outside toDraw, so all of it counts as
        // fresh.
        m_dirty -= toDraw.boundingRect();
    }
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    if (m_screenContext->pixelRatio() == 1.0) {
        painter.drawImage(0, 0, m_screen);
        return;
    }
    // The same pixels seen at the window's ratio: one image pixel to one device pixel.
    QImage shown(m_screen.bits(), m_screen.width(), m_screen.height(), m_screen.bytesPerLine(), m_screen.format());
    shown.setDevicePixelRatio(m_screenContext->pixelRatio());
    painter.drawImage(0, 0, shown);
}

void CBxEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    EnsureScreenImage();
    UpdateScrollSizes();
    OnUpdate();
}

void CBxEditView::scrollContentsBy(int, int)
{
    // The visible part is drawn again: the cost is what is visible.
    OnUpdate();
}

// Prepares the graph view for mouse work by pointing the drawing tools at the screen image with
// the current scroll offset. Paints and print jobs use the same tools, so this is repeated before
// each operation. False means there is no graph view to call.
bool CBxEditView::BindForMouse()
{
    bx::MfcView* view = GraphView();
    if (!view)
        return false;
    EnsureScreenImage();
    view->hostWindow = this;
    // Taken before the operation, as flushRect needs to know about a figure that the operation
    // erases.
    m_figureBeforeMouse = view->hasXorFigure();
    m_screenContext->setViewportOrigin(
        bx::platform::Point(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
    view->getDrawingTools().init(m_screenContext.get(), bx::Size(0, 0));
    return true;
}

// The graph view's handlers return true when they changed something, and that sets the document's
// modified flag.
void CBxEditView::mousePressEvent(QMouseEvent* event)
{
    const bx::Point point = LogicalPoint(event->position().toPoint());
    if (!BindForMouse())
        return;
    bx::MfcView& view = *GraphView();
    platform::runGuarded(m_app.messageBox(), this, [&] {
        if (event->button() == Qt::LeftButton) {
            if (view.onLeftButtonDown(point, event->modifiers().testFlag(Qt::ControlModifier)))
                m_document.setModifiedFlag();
            // From now on, leaving the viewport is reported to the graph view, once, by
            // OnMouseLeave.
            m_leaveRequested = true;
        } else if (event->button() == Qt::RightButton) {
            if (view.onRightButtonDown())
                m_document.setModifiedFlag();
            m_leaveRequested = true;
        }
    });
}

void CBxEditView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint viewportPoint = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (!BindForMouse())
            return;
        platform::runGuarded(m_app.messageBox(), this, [&] {
            if (GraphView()->onLeftButtonUp(LogicalPoint(viewportPoint))) {
                m_document.setModifiedFlag();
                // The scroll range follows the graph at the end of a drag; mouseMoveEvent leaves
                // it alone so the view does not shift under the pointer.
                UpdateScrollSizes();
            }
        });
    } else if (event->button() == Qt::RightButton) {
        OnContextMenu(event->globalPosition().toPoint(), viewportPoint);
    }
}

void CBxEditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint viewportPoint = event->position().toPoint();
    // With the mouse captured the window system reports no leave: a move outside is one.
    if (m_leaveRequested && !viewport()->rect().contains(viewportPoint)) {
        // This clears m_leaveRequested, so the next moves outside are handled as ordinary moves.
        OnMouseLeave();
        return;
    }
    if (!BindForMouse())
        return;
    platform::runGuarded(m_app.messageBox(), this, [&] {
        if (GraphView()->onMouseMove(LogicalPoint(viewportPoint)))
            m_document.setModifiedFlag();
    });
}

bool CBxEditView::viewportEvent(QEvent* event)
{
    // The leave without mouse capture arrives here; the captured case is found in mouseMoveEvent.
    if (event->type() == QEvent::Leave && m_leaveRequested)
        OnMouseLeave();
    if (IsPixelRatioChange(*event))
        OnUpdate();  // the next paint makes the screen image again at the new ratio
    return QAbstractScrollArea::viewportEvent(event);
}

// Covers a ratio change sent to the scroll area itself, where viewportEvent sees those sent to the
// viewport. Receiving both does no harm, as the area is merely marked stale twice.
bool CBxEditView::event(QEvent* event)
{
    if (IsPixelRatioChange(*event))
        OnUpdate();
    return QAbstractScrollArea::event(event);
}

// Qt has a public event for this from 6.6 on; with earlier versions the screen-change event is the
// sign.
bool CBxEditView::IsPixelRatioChange(const QEvent& event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event.type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return event.type() == QEvent::ScreenChangeInternal;
}

void CBxEditView::OnMouseLeave()
{
    // Cleared first, so that a leave event following a move outside does not end the operation a
    // second time.
    m_leaveRequested = false;
    if (!BindForMouse())
        return;
    platform::runGuarded(m_app.messageBox(), this, [&] {
        if (GraphView()->onMouseLeave()) {
            m_document.setModifiedFlag();
            UpdateScrollSizes();
        }
    });
}

// Layouts and selecting need at least one vertex, turning and flipping at least two. Without a
// graph the count is 0 and these commands are disabled. Both states are set, so a menu shown
// before is corrected as well.
void CBxEditView::GreyGraphMenu(QMenu& menu) const
{
    const std::size_t vertices = m_document.m_pGraph ? m_document.m_pGraph->vertexCount() : 0;
    for (QAction* action : menu.actions()) {
        switch (platform::commandOf(action)) {
        case ID_GRAPH_HIERARCHICAL_TREE_LAYOUT:
        case ID_GRAPH_RADIAL_LAYOUT:
        case ID_GRAPH_FORCE_DIRECTED_LAYOUT:
        case ID_GRAPH_SELECT_ALL_VERTICES: action->setEnabled(vertices > 0); break;
        case ID_GRAPH_ROTATE_RIGHT:
        case ID_GRAPH_ROTATE_LEFT:
        case ID_GRAPH_FLIP_VERTICAL:
        case ID_GRAPH_FLIP_HORIZONTAL: action->setEnabled(vertices > 1); break;
        default: break;
        }
    }
}

void CBxEditView::OnContextMenu(const QPoint& screenPoint, const QPoint& viewportPoint)
{
    // Opening the menu can itself make the pointer leave the viewport; that must not count as the
    // end of a mouse operation.
    m_leaveRequested = false;
    bx::MfcView* view = GraphView();
    if (!view)
        return;
    const bx::Point point = LogicalPoint(viewportPoint);
    view->contextPoint = point;
    // Stays locked while the menu is open and its command runs. Paints during that time lock the
    // same mutex in OnDraw, so the mutex must let its owning thread lock it again.
    bx::ScopedLock lock(m_document.m_mutex);
    platform::runGuarded(m_app.messageBox(), this, [&] {
        if (!m_document.m_pGraph || !view->isContextMenuAllowed())
            return;
        int menuId = IDR_MENU_GRAPH;
        // Vertices are tested before edges, so a vertex wins where an edge runs beneath it.
        const bx::GraphView::VertexEntry vertex = view->findVertexAt(point);
        m_pContextVertex = vertex.vertex;
        m_pContextVertexViewValues = vertex.properties;
        if (vertex.vertex) {
            menuId = IDR_MENU_VERTEX;
        } else {
            const bx::GraphView::EdgeEntry edge = view->findEdgeAt(point);
            m_pContextEdge = edge.edge;
            m_pContextEdgeViewValues = edge.properties;
            if (edge.edge)
                menuId = IDR_MENU_EDGE;
        }
        TrackContextMenu(menuId, screenPoint);
    });
}

void CBxEditView::OnKeyboardContextMenu()
{
    bx::MfcView* view = GraphView();
    // A menu in the middle of a drag would leave the drag half done.
    if (!view || QApplication::mouseButtons() != Qt::NoButton)
        return;
    bx::ScopedLock lock(m_document.m_mutex);
    platform::runGuarded(m_app.messageBox(), this, [&] {
        if (!m_document.m_pGraph || !view->isContextMenuAllowed())
            return;
        QPoint viewportPoint;
        const int menuId = KeyboardMenuTarget(*view, viewportPoint);
        // Keeps the element's true position; the clamping below affects the menu alone. In a
        // viewport 800 wide, an element at 950 has its menu opened at 799.
        view->contextPoint = LogicalPoint(viewportPoint);
        // An element scrolled out of sight gets its menu at the nearest visible point.
        const QRect visible = viewport()->rect();
        const QPoint shown(std::clamp(viewportPoint.x(), visible.left(), visible.right()),
                           std::clamp(viewportPoint.y(), visible.top(), visible.bottom()));
        TrackContextMenu(menuId, viewport()->mapToGlobal(shown));
    });
}

// Chooses the menu from the selection: a single vertex, a single edge, or the graph for everything
// else. The point returned is in viewport coordinates and can lie outside the window.
int CBxEditView::KeyboardMenuTarget(bx::MfcView& view, QPoint& viewportPoint)
{
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const auto& vertices = view.getSelectedVertices();
    const auto& edges = view.getSelectedEdges();
    const auto positionOf = [&view](bx::Vertex* vertex) {
        bx::ActualProperties* values = view.findVertexEntry(vertex).properties;
        return QPoint(view.getX(vertex, values), view.getY(vertex, values));
    };
    m_pContextVertex = nullptr;
    m_pContextVertexViewValues = nullptr;
    if (vertices.size() == 1 && edges.empty()) {
        m_pContextVertex = vertices.front().vertex;
        m_pContextVertexViewValues = vertices.front().properties;
        viewportPoint = positionOf(m_pContextVertex) - scroll;
        return IDR_MENU_VERTEX;
    }
    m_pContextEdge = nullptr;
    m_pContextEdgeViewValues = nullptr;
    if (edges.size() == 1 && vertices.empty()) {
        bx::Edge* edge = edges.front().edge;
        m_pContextEdge = edge;
        m_pContextEdgeViewValues = edges.front().properties;
        // The middle between the two end vertices' positions: (100, 50) and (300, 150) give (200,
        // 100), less the scroll offset.
        viewportPoint = (positionOf(edge->first()) + positionOf(edge->second())) / 2 - scroll;
        return IDR_MENU_EDGE;
    }
    // With no single element to point at, the menu opens at the mouse if it is over the viewport,
    // else at the top-left corner.
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    viewportPoint = viewport()->rect().contains(mouse) ? mouse : QPoint(0, 0);
    return IDR_MENU_GRAPH;
}

void CBxEditView::TrackContextMenu(int menuId, const QPoint& screenPoint)
{
    QMenu* menu = m_app.GetContextMenuManager().menu(menuId);
    if (!menu)
        return;
    if (menuId == IDR_MENU_GRAPH)
        GreyGraphMenu(*menu);
    // Returns the chosen command, or 0 when the menu was closed without a choice. The context
    // pointers must be set before this.
    const int command = m_app.popupMenu().track(*menu, screenPoint);
    if (command == 0)
        return;
    if (command == ID_VERTEX_NEW_OUTCOMING_EDGE || command == ID_VERTEX_NEW_INCOMING_EDGE)
        viewport()->repaint();
    const auto handler = m_contextCommands.find(command);
    // A command without a bound handler is ignored.
    if (handler != m_contextCommands.end() && handler->second)
        handler->second();
}

void CBxEditView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu opens on the right button's release.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        OnKeyboardContextMenu();
}

void CBxEditView::keyPressEvent(QKeyEvent* event)
{
    // The window system turns the Menu key into a context-menu request; Shift+F10 is ours.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        OnKeyboardContextMenu();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Works on the vertex that the last context menu was opened for, and does nothing without one.
// BindForMouse comes first because the new edge continues as a mouse operation.
void CBxEditView::OnVertexNewOutcomingEdge()
{
    if (m_pContextVertex && BindForMouse())
        GraphView()->beginOutgoingEdge(m_pContextVertex, m_pContextVertexViewValues);
}

void CBxEditView::OnVertexNewIncomingEdge()
{
    if (m_pContextVertex && BindForMouse())
        GraphView()->beginIncomingEdge(m_pContextVertex, m_pContextVertexViewValues);
}

// Sets the printer scales and computes the grid of pages, returning at least 1. It leaves the view
// in print mode, so callers hold a PrintModeGuard around it.
int CBxEditView::OnBeginPrinting(const PrinterPage& page)
{
    bx::MfcView* view = GraphView();
    m_nPageColumns = 1;
    m_nPageRows = 1;
    m_bPageCountClamped = false;
    if (!view || page.widthPixels <= 0 || page.heightPixels <= 0)
        return 1;
    if (m_fPixelsPerMmX == 0.0f) {
        m_fPixelsPerMmX = kPrinterFirstPixelsPerMm;
        m_fPixelsPerMmY = kPrinterFirstPixelsPerMm;
    }
    view->printing = true;
    const float printerX = page.widthMm > 0 ? float(page.widthPixels) / float(page.widthMm) : kFallbackPixelsPerMm;
    const float printerY = page.heightMm > 0 ? float(page.heightPixels) / float(page.heightMm) : kFallbackPixelsPerMm;
    // The ratio of the two densities keeps the drawing's physical size. A page of 4800 pixels over
    // 203 mm has 23.65 per millimetre; over a screen's 3.78 that is a scale of about 6.26.
    view->scaleX = printerX / m_fPixelsPerMmX;
    view->scaleY = printerY / m_fPixelsPerMmY;
    const bx::Rect bounds = view->getBounds();
    const auto count = [this](std::int64_t extent, std::int64_t pageSide) {
        // Rounds up: 5000 pixels on pages of 4800 give 9799 / 4800, which is 2. An empty extent
        // still gets one page from the clamp.
        const std::int64_t pages = (extent + pageSide - 1) / pageSide;
        m_bPageCountClamped = m_bPageCountClamped || pages > kMaxPages;
        return std::clamp<std::int64_t>(pages, 1, kMaxPages);
    };
    // Counted from the logical origin, not from bounds.left, because PageOrigin starts the first
    // tile at 0.
    m_nPageColumns = count(bounds.right, page.widthPixels);
    m_nPageRows = count(bounds.bottom, page.heightPixels);
    // The product can pass the limit when neither side does: 300 columns by 300 rows are 90000
    // pages, reported as 65535.
    m_bPageCountClamped = m_bPageCountClamped || m_nPageColumns * m_nPageRows > kMaxPages;
    return static_cast<int>(std::min<std::int64_t>(m_nPageColumns * m_nPageRows, kMaxPages));
}

// Pages run along a row, then down. With 3 columns, page 5 has index 4, so column 1 and row 1, and
// its origin is minus one page width and minus one page height. Page numbers below 1 count as 1.
bx::Point CBxEditView::PageOrigin(int page, const PrinterPage& size) const
{
    const std::int64_t index = std::max(page, 1) - 1;
    const std::int64_t columns = std::max<std::int64_t>(m_nPageColumns, 1);
    const auto clampInt = [](std::int64_t v) {
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return bx::Point(clampInt(-std::int64_t(size.widthPixels) * (index % columns)),
                     clampInt(-std::int64_t(size.heightPixels) * (index / columns)));
}

namespace {

// The first and last page that the printer's range asks for, of `pages`.
std::pair<int, int> pageRange(const QPrinter& printer, int pages)
{
    // A first page of 0 is Qt's sign that no range was set.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return {1, pages};
    const int first = std::clamp(printer.fromPage(), 1, pages);
    // The end is held between the first page and the last: of 5 pages, 3 to 99 becomes 3 to 5, and
    // 4 to 2 becomes page 4 alone. An end of 0 means the last page.
    return {first, std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, first, pages)};
}

// "N" pages, or "at least N" when the count stopped at its limit.
QString PagesNeeded(int pages, bool atLeast)
{
    return (atLeast ? QStringLiteral("at least %1") : QStringLiteral("%1")).arg(pages);
}

CBxEditView::PrinterPage PageOf(QPrinter& printer)
{
    return {printer.width(), printer.height(), printer.widthMM(), printer.heightMM()};
}

// Each page shows its own tile only: nothing of the drawing reaches the margins around the
// printable area, where the neighbouring tiles are printed.
void ClipToPage(QPainter& painter, const CBxEditView::PrinterPage& page)
{
    // The clip is in page pixels, so it is set without the transform, which may still carry the
    // previous page's offset. The transform is then put back.
    const QTransform kept = painter.transform();
    painter.resetTransform();
    painter.setClipRect(QRect(0, 0, page.widthPixels, page.heightPixels));
    painter.setTransform(kept);
}

}  // namespace

// Besides returning the count, this refreshes the page grid and m_bPageCountClamped, which
// JobPageCount and OnFilePrintDirect read afterwards.
int CBxEditView::PageCount(QPrinter& printer)
{
    bx::MfcView* view = GraphView();
    if (!view)
        return 1;
    PrintModeGuard guard(*view);
    return OnBeginPrinting(PageOf(printer));
}

// Prints the pages in the printer's range, one tile each. It throws when printing cannot start, so
// callers catch or guard.
void CBxEditView::PrintDocument(QPrinter& printer)
{
    bx::MfcView* view = GraphView();
    // The job's name and the PDF's title.
    printer.setDocName(m_document.title());
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(
            "Failed to start printing on " +
            (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()).toStdString());
    if (!view)
        return;
    const std::unique_ptr<bx::platform::DeviceContext> context = bx::platform::makePainterContext(painter, true, false);
    const PrinterPage page = PageOf(printer);
    {
        // The inner block ends the guard before OnUpdate, so the view is back at its screen values
        // by then.
        PrintModeGuard guard(*view);
        const auto [first, last] = pageRange(printer, OnBeginPrinting(page));
        try {
            for (int n = first; n <= last; ++n) {
                // begin() already opened the first page; a new page before it would leave a blank
                // sheet.
                if (n != first)
                    printer.newPage();
                ClipToPage(painter, page);
                const bx::Point origin = PageOrigin(n, page);
                // For the second page of a row 4800 wide, the origin is -4800 and the clip below
                // runs from 4799 to 9601, the tile with one pixel to spare on both sides.
                context->setViewportOrigin(bx::platform::Point(origin.x, origin.y));
                view->getDrawingTools().drawToScreen();
                OnDraw(*context, bx::Rect(-origin.x - 1, -origin.y - 1, -origin.x + page.widthPixels + 1,
                                          -origin.y + page.heightPixels + 1));
                context->finish();
            }
        } catch (...) {
            // The context is destroyed as the exception leaves, so the tools must drop it here
            // too.
            view->getDrawingTools().releaseContext(context.get());
            throw;
        }
        view->getDrawingTools().releaseContext(context.get());
    }
    painter.end();
    OnUpdate();
}

CBxEditView::JobPages CBxEditView::JobPageCount(QPrinter& printer)
{
    const int pages = PageCount(printer);
    const auto [first, last] = pageRange(printer, pages);
    // The count is a lower bound just when the range reaches the last counted page; pages 1 to 10
    // of a clamped count are exactly 10.
    return {last - first + 1, m_bPageCountClamped && last == pages};
}

bool CBxEditView::ConfirmPageCount(int pages, bool atLeast)
{
    // 100 pages print without a question, 101 bring it up.
    if (pages <= kPagesWithoutAsking)
        return true;
    const QString caption = m_app.host() ? m_app.host()->strings().windowTitle : QStringLiteral("BxEdit");
    return AskYesNo(caption,
                    QStringLiteral("This drawing needs %1 pages. Print all of them?").arg(PagesNeeded(pages, atLeast)),
                    platform::MessageAnswer::No);
}

QString CBxEditView::ProposedPdfPath() const
{
    const QString path = m_document.pathName();
    const QFileInfo named(path.isEmpty() ? m_document.title() : path);
    // Only the last suffix is dropped, so house.v2.box proposes house.v2.pdf. A name such as .box
    // has nothing before its dot and becomes print.pdf.
    const QString stem = named.completeBaseName().isEmpty() ? QStringLiteral("print") : named.completeBaseName();
    // An untitled document has no folder: the one the program was started in.
    const QDir folder = path.isEmpty() ? QDir::current() : named.dir();
    return folder.filePath(stem + QStringLiteral(".pdf"));
}

// Called before the dialogs open, so the proposal is in place when they show.
void CBxEditView::PrepareJob(QPrinter& printer) const
{
    printer.setDocName(m_document.title());
    // A printer that writes a file proposes this document's PDF, never the last job's file.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(ProposedPdfPath());
}

void CBxEditView::OnFilePrint()
{
    QPrinter& printer = m_app.printer();
    // The printer is shared by all jobs; this clears the range left by the last one.
    printer.setFromTo(0, 0);
    PrepareJob(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, PageCount(printer));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (m_app.dialogRunner().run(dialog) != QDialog::Accepted)
        return;
    // Counted again, because the dialog may have changed the printer, the paper or the range.
    if (const JobPages job = JobPageCount(printer); !ConfirmPageCount(job.count, job.atLeast))
        return;
    PrintDocument(printer);
}

void CBxEditView::OnFilePrintPreview()
{
    QPrinter& printer = m_app.printer();
    if (const JobPages job = JobPageCount(printer); !ConfirmPageCount(job.count, job.atLeast))
        return;
    // The dialog takes its title from the job's name when it is made.
    PrepareJob(printer);
    QPrintPreviewDialog preview(&printer, this);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // The preview asks for the pages again when its layout changes, so this can run
        // repeatedly. The guard keeps a printing error from passing through Qt's signal call.
        platform::runGuarded(m_app.messageBox(), this, [&] { PrintDocument(*target); });
    });
    m_app.dialogRunner().run(preview);
}

void CBxEditView::OnFilePrintSetup()
{
    // Edits the application's shared printer, so the choices hold for later print and preview
    // jobs.
    QPageSetupDialog dialog(&m_app.printer(), this);
    m_app.dialogRunner().run(dialog);
}

// Prints without dialogs. False comes with the reason filled in; an exception from PrintDocument
// is turned into that form too.
bool CBxEditView::OnFilePrintDirect(const QString& printerName, QString& reason)
{
    QPrinter& printer = m_app.printer();
    if (printerName.startsWith(QLatin1String("pdf:"))) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Skips the four characters of the prefix: pdf:out.pdf writes out.pdf.
        printer.setOutputFileName(printerName.mid(4));
    } else {
        const QPrinterInfo info =
            printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) {
            reason = printerName.isEmpty() ? QStringLiteral("there is no default printer")
                                           : QStringLiteral("there is no printer named \"%1\"").arg(printerName);
            return false;
        }
        // The shared printer may still be set to PDF output from an earlier job.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(info.printerName());
    }
    printer.setPrintRange(QPrinter::AllPages);
    // Without a window there is nobody to ask: a job that large is refused.
    const int pages = PageCount(printer);
    if (pages > kPagesWithoutAsking) {
        reason = QStringLiteral("the drawing needs %1 pages, more than the %2 printed without asking")
                     .arg(PagesNeeded(pages, m_bPageCountClamped))
                     .arg(kPagesWithoutAsking);
        return false;
    }
    try {
        PrintDocument(printer);
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
        return false;
    }
    return true;
}
