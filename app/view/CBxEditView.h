// The editor's view window: a scroll area showing the document's graph view through a screen
// image, with mouse editing, context menus by hit test, scrolling and printing.
#pragma once

#include "bx/drawing/gdi/MfcView.h"
#include "platform/framework/DocumentView.h"
#include "platform/framework/MessageBox.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CBxEditApp;
class CBxEditDoc;
class CPropertiesDlgBase;
class QPrinter;

namespace bx {
class ActualProperties;
class Layout;
class Edge;
class Vertex;
}  // namespace bx

class CBxEditView : public QAbstractScrollArea, public platform::DocumentView, public bx::MfcViewHost {
public:
    CBxEditView(CBxEditDoc& document, CBxEditApp& app, QWidget* parent = nullptr);
    ~CBxEditView() override;

    QWidget& widget() override { return *this; }
    void onInitialUpdate() override { OnInitialUpdate(); }
    CBxEditDoc& GetDocument() { return m_document; }

    void OnInitialUpdate();
    // The document changed: everything is drawn again.
    void OnUpdate();
    // The scroll range: the graph's bounds plus the margins.
    void UpdateScrollSizes();
    QSize TotalSize() const { return m_totalSize; }
    // Viewport point + scroll position.
    bx::Point LogicalPoint(const QPoint& viewportPoint) const;

    // bx::MfcViewHost: repaints are coalesced (at most one per pass of the event loop).
    void redrawNow() override;
    void flushRect(const bx::Rect& area) override;
    void setCursor(bx::platform::StandardCursor cursor) override;
    // Marks a logical area to be drawn again soon.
    void redrawArea(const bx::Rect& logicalArea) override;

    // Draws the logical area of the document into the context (screen image or printer).
    void OnDraw(bx::platform::DeviceContext& context, const bx::Rect& logicalClip);
    // Fills the logical area with the background (screen only).
    void OnEraseBkgnd(bx::platform::DeviceContext& context, const bx::Rect& logicalClip);

    // Printing: the page count for a printer page of the given pixels and millimetres.
    struct PrinterPage {
        int widthPixels = 0;
        int heightPixels = 0;
        int widthMm = 0;
        int heightMm = 0;
    };
    int OnBeginPrinting(const PrinterPage& page);
    // The viewport origin of page n (from 1).
    bx::Point PageOrigin(int page, const PrinterPage& size) const;
    // Prints the document on the printer (its page range, else every page); std::runtime_error when
    // the printer cannot be started.
    void PrintDocument(QPrinter& printer);
    int PageCount(QPrinter& printer);
    // The pages that the printer's range asks for; `atLeast` when the range runs to the last page
    // of a drawing that needs more pages than the count's limit.
    struct JobPages {
        int count = 1;
        bool atLeast = false;
    };
    JobPages JobPageCount(QPrinter& printer);
    // Asks "This drawing needs N pages. Print all of them?" ("at least N" past the count's limit)
    // for more than 100 pages; No is the default answer.
    bool ConfirmPageCount(int pages, bool atLeast = false);
    // The PDF a print dialog proposes for the document: its name with ".pdf" in its folder (the
    // current folder for an untitled one).
    QString ProposedPdfPath() const;
    // Before a print or preview dialog opens: the job is named after the document shown now, and a
    // printer that writes a file writes ProposedPdfPath.
    void PrepareJob(QPrinter& printer) const;

    // The commands of the File menu.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Prints without a dialog on the named printer (empty: the default printer; "pdf:PATH": a PDF
    // file); false with the reason when there is no such printer.
    bool OnFilePrintDirect(const QString& printerName, QString& reason);

    // The context menu for a screen point; its command runs under the document's mutex.
    void OnContextMenu(const QPoint& screenPoint, const QPoint& viewportPoint);
    // The context menu asked for from the keyboard: the menu of the one selected vertex or edge at
    // its drawn position, else the graph's at the mouse (or the visible area's top-left corner).
    void OnKeyboardContextMenu();
    // The handler a context menu's command calls.
    void SetContextCommand(int id, std::function<void()> handler) { m_contextCommands[id] = std::move(handler); }

    // A new edge from (to) the context vertex, drawn as a rubber line until a click on its other end.
    void OnVertexNewOutcomingEdge();
    void OnVertexNewIncomingEdge();

    // Editing commands without a dialog. Each does nothing without a graph view (or without its
    // context vertex or edge).
    void OnGraphNewVertex();
    void OnVertexDelete();
    void OnEdgeDelete();
    void OnGraphHierarchicalTreeLayout();
    void OnGraphRadialLayout();
    void OnVertexCenterOfRadialLayout();
    void OnGraphForceDirectedLayout();
    void OnGraphRotateRight();
    void OnGraphRotateLeft();
    void OnGraphFlipVertical();
    void OnGraphFlipHorizontal();
    void OnGraphSelectAllVertices();
    void OnFileImport(const std::function<bool()>& saveModified);
    // The commands with a dialog. A properties dialog's OK marks the document modified when a value
    // changed; Cancel changes nothing and draws nothing.
    void OnVertexProperties();
    void EditVertexProperties();
    void OnEdgeProperties();
    void OnGraphProperties();
    void OnVertexAppearance();
    void OnEdgeAppearance();
    void OnGraphOptions();
    // The update rules of the Graph menu.
    bool OnUpdateRotateFlip() const;
    bool OnUpdateSelectAllAndLayouts() const;

    // The context elements of the last context menu.
    bx::Vertex* m_pContextVertex = nullptr;
    bx::ActualProperties* m_pContextVertexViewValues = nullptr;
    bx::Edge* m_pContextEdge = nullptr;
    bx::ActualProperties* m_pContextEdgeViewValues = nullptr;

    float m_fPixelsPerMmX = 0.0f;
    float m_fPixelsPerMmY = 0.0f;
    int m_nMarginX = 50;
    int m_nMarginY = 30;
    std::int64_t m_nPageColumns = 1;
    std::int64_t m_nPageRows = 1;
    bool m_bPageCountClamped = false;  // the last count stopped at its limit

    // The screen image (tests read it): the window's device pixels.
    const QImage& ScreenImage() const { return m_screen; }
    // Device pixels per logical pixel of the window's screen, within what the drawing supports.
    double ScreenPixelRatio() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bx::MfcView* GraphView() const;
    // Binds the graph view's tools to the screen image with the scroll position as origin.
    bool BindForMouse();
    // Makes the screen image again when the window's size or pixel ratio changed.
    void EnsureScreenImage();
    // A move to a screen of another density (or a change of the screen's own).
    static bool IsPixelRatioChange(const QEvent& event);
    void MeasureScreen();
    void OnMouseLeave();
    void ContentReplaced();
    void QueuePaintError(const QString& text);
    void GreyGraphMenu(QMenu& menu) const;
    // The keyboard menu's context elements; gives the menu and its viewport point.
    int KeyboardMenuTarget(bx::MfcView& view, QPoint& viewportPoint);
    // Shows the menu (greyed as the graph needs) and runs the chosen command.
    void TrackContextMenu(int menuId, const QPoint& screenPoint);
    std::size_t VertexCount() const;
    // Runs an arranged layout: marked, resized and repainted; an error in an "Error" box.
    void RunLayout(bx::Layout& layout);
    // After a change of the graph or its view: marked, resized and repainted.
    void Changed(bool changed);
    bool AskYesNo(const QString& caption, const QString& text,
                  platform::MessageAnswer defaultButton = platform::MessageAnswer::Yes);
    // Runs the filling of a dialog; an error is shown in an "Error" box and gives false.
    bool FillDialog(const std::function<void()>& fill);
    // After an appearance dialog: marked and resized when the view changed, repainted after OK.
    void AppearanceClosed(bool accepted, bool changed);
    // Runs a properties dialog whose OK writes the three levels back.
    void RunPropertiesDialog(CPropertiesDlgBase& dialog, bx::ActualProperties* space, bx::ActualProperties* graph,
                             bx::ActualProperties* view);

    CBxEditDoc& m_document;
    CBxEditApp& m_app;
    QImage m_screen;
    std::unique_ptr<bx::platform::DeviceContext> m_screenContext;
    QRegion m_dirty;  // viewport pixels whose screen image must be drawn again
    QSize m_totalSize{1, 1};
    bool m_leaveRequested = false;
    bool m_figureBeforeMouse = false;  // a rubber band or line was live when the mouse operation began
    bool m_paintErrorReported = false;
    std::map<int, std::function<void()>> m_contextCommands;
};
