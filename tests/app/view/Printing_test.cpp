// Printing to PDF as a reader of the file sees it: pages rendered to pixels with pdftoppm
// (poppler-utils; the tests that need it are skipped without it).
#include "tests/app/EditorFixture.h"

#include "bx/views/DotView.h"
#include "bx/views/VertexViewFactory.h"
#include "platform/gdi/QtDeviceContext.h"
#include "tests/platform/IconFixtures.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <climits>
#include <map>
#include <set>

namespace {

class PrintedPageTest : public PrintTest {
protected:
    static bool canRender() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

    // Page n (from 1) of the PDF at the resolution; null when it cannot be rendered.
    QImage renderPage(const QString& pdf, int page, int dpi, const QRect& crop = QRect())
    {
        const QString prefix = pdf + QStringLiteral("-page");
        QStringList arguments{QStringLiteral("-r"),   QString::number(dpi),          QStringLiteral("-f"),
                              QString::number(page),  QStringLiteral("-l"),          QString::number(page),
                              QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-aaVector"),
                              QStringLiteral("no")};
        if (!crop.isNull())
            arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                      << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                      << QStringLiteral("-H") << QString::number(crop.height());
        arguments << pdf << prefix;
        if (QProcess::execute(QStringLiteral("pdftoppm"), arguments) != 0)
            return QImage();
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    // The printer of printPages (a PDF at the printer's own resolution), for its page geometry.
    static QRect printableArea()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        return printer.pageLayout().paintRectPixels(printer.resolution());
    }
    static int printerResolution()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        return printer.resolution();
    }

    static bool inked(QRgb pixel) { return qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250; }
    // The inked pixels of the image outside the rectangle.
    static int inkOutside(const QImage& image, const QRect& inside)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!inside.contains(x, y) && inked(image.pixel(x, y)))
                    ++count;
        return count;
    }
    // The first and last inked columns of a row within [from, to), or (-1, -1).
    static std::pair<int, int> inkedColumns(const QImage& image, int y, int from, int to)
    {
        std::pair<int, int> found{-1, -1};
        for (int x = from; x < to; ++x)
            if (inked(image.pixel(x, y))) {
                if (found.first < 0)
                    found.first = x;
                found.second = x;
            }
        return found;
    }
    // The middle of the inked rows of a column range.
    static int middleInkedRow(const QImage& image, int from, int to)
    {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            if (inkedColumns(image, y, from, to).first >= 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return first < 0 ? -1 : (first + last) / 2;
    }
};

// Two pages across: a vertex lies on the boundary of the tiles, another of the same look wholly
// on the first page. Each page shows its tile only, within its printable area, and the two halves
// of the first vertex make one whole: the second tile starts where the first one's area ends.
TEST_F(PrintedPageTest, PagesShowTheirTilesWithinThePrintableAreaAndMeetWithoutOverlap)
{
    if (!canRender())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    paint();
    const QSizeF logicalPage = pageInLogicalUnits();
    const int y = int(logicalPage.height() / 2);
    addVertex(int(logicalPage.width() / 2), y);
    addVertex(int(logicalPage.width()) - 3, y);
    ASSERT_EQ(printPages(path("tiles.pdf")), 2);
    ASSERT_EQ(view().m_nPageColumns, 2);

    const int dpi = printerResolution();
    const QRect area = printableArea();
    const QImage first = renderPage(path("tiles.pdf"), 1, dpi);
    const QImage second = renderPage(path("tiles.pdf"), 2, dpi);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(inkOutside(first, area), 0);
    EXPECT_EQ(inkOutside(second, area), 0);

    const int row = middleInkedRow(first, area.left(), area.left() + area.width() * 3 / 4);
    ASSERT_GE(row, 0);
    const auto whole = inkedColumns(first, row, area.left(), area.left() + area.width() * 3 / 4);
    const auto left = inkedColumns(first, row, area.left() + area.width() * 3 / 4, area.right() + 1);
    const auto right = inkedColumns(second, row, area.left(), area.right() + 1);
    ASSERT_GE(left.first, 0);
    ASSERT_GE(right.first, 0);
    EXPECT_EQ(left.second, area.right());
    EXPECT_EQ(right.first, area.left());
    EXPECT_NEAR((left.second - left.first + 1) + (right.second - right.first + 1), whole.second - whole.first + 1, 1);
}

// The editor prints at the printer's resolution, with the drawing scaled so that every pen is as
// wide on paper as on the screen and keeps the screen's round ends and joins: at 1200 dpi the
// diamond's outlines and the marks at its left and right corners end round, just as wide.
TEST_F(PrintedPageTest, TheEditorPrintsAtThePrintersResolutionWithTheScreensPens)
{
    if (!canRender())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // One filled green diamond of size 9 at (100, 100), without labels.
    bx::Vertex* vertex = addVertex(100, 100);
    graphView().setVertexView(
        vertex, bx::VertexViewFactory::instance()->getDiamondDotView(true, bx::DotView::Green, bx::DotView::Green,
                                                                     bx::DotView::NE, bx::DotView::E, 9));
    paint();
    QString reason;
    ASSERT_TRUE(view().OnFilePrintDirect(QStringLiteral("pdf:") + path("diamond.pdf"), reason)) << reason.toStdString();

    QPrinter& printer = app->printer();
    const int dpi = printer.resolution();
    const QPoint origin = printer.pageLayout().paintRectPixels(dpi).topLeft();
    const float sx = (float(printer.width()) / float(printer.widthMM())) / view().m_fPixelsPerMmX;
    const float sy = (float(printer.height()) / float(printer.heightMM())) / view().m_fPixelsPerMmY;
    const int x = int(100 * sx), y = int(100 * sy), u = int(sx), ox2 = int(2 * sx);
    const int dx = int(int(9 * sx) * 1.414213562373), dy = int(int(9 * sy) * 1.414213562373);
    const double f = 1200.0 / dpi;  // rendered pixels per printer pixel
    const QRect crop(int((origin.x() + x - 2 * dx) * f), int((origin.y() + y - 2 * dy) * f), int(4 * dx * f),
                     int(4 * dy * f));
    const QImage page = renderPage(path("diamond.pdf"), 1, 1200, crop);
    ASSERT_FALSE(page.isNull());
    const auto at = [&](double px, double py) {
        return page.pixel(int((origin.x() + px) * f) - crop.x(), int((origin.y() + py) * f) - crop.y());
    };
    const QRgb outerLight = qRgb(128, 224, 72), innerMid = qRgb(86, 196, 36);
    const double beyond = u / 4.0;  // within the round end of the thinnest pen
    const struct {
        const char* where;
        double x, y;
        QRgb colour;
    } points[] = {
        {"left mark", double(x) - dx - ox2 - beyond, double(y), outerLight},
        {"right mark", double(x) + dx + ox2 + beyond, double(y), outerLight},
        {"top of the light outline", double(x), y - u - dy - beyond, outerLight},
        {"bottom of the middle outline", double(x), y + u + dy + beyond, innerMid},
    };
    for (const auto& p : points)
        EXPECT_EQ(at(p.x, p.y), p.colour) << p.where << " at " << dpi << " dpi";
}

// A drawing of icons of two files (at two sizes), dots, labels and edges over two by two pages,
// some of them across the pages' edges.
class PrintedIconsTest : public PrintedPageTest {
protected:
    static bool canListImages() { return !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty(); }

    void SetUp() override
    {
        PrintedPageTest::SetUp();
        writeIcon("stripes.ico", [](int x, int y) { return ((x / 16 + y / 16) % 2 ? 0xFFD02020u : 0xFF2040C0u); });
        writeIcon("ring.ico", [](int x, int y) {
            const int dx = x - 128, dy = y - 128;
            return dx * dx + dy * dy < 120 * 120 ? 0xC000A060u + std::uint32_t(x) : 0x00000000u;
        });
        paint();
        const QSizeF page = pageInLogicalUnits();
        const int w = int(page.width()), h = int(page.height());
        bx::Vertex* previous = nullptr;
        int i = 0;
        for (const QPoint at : {QPoint(w / 3, h / 3), QPoint(w - 4, h / 2), QPoint(w + w / 2, h / 4),
                                QPoint(w / 2, h - 6), QPoint(w - 10, h + 8), QPoint(w + w / 3, h + h / 3),
                                QPoint(w / 4, h + h / 2), QPoint(2 * w - 40, 2 * h - 60)}) {
            bx::Vertex* vertex = addVertex(at.x(), at.y());
            if (i % 4 != 3)
                graphView().setVertexView(vertex, iconView(i % 2 ? "ring.ico" : "stripes.ico", i % 3 ? 32 : 48));
            if (previous)
                addEdge(previous, vertex);
            previous = vertex;
            ++i;
        }
        paint();
    }

    void writeIcon(const char* name, std::function<std::uint32_t(int, int)> pixel)
    {
        fixtures::Dib dib;
        dib.width = dib.height = 256;
        dib.pixel = std::move(pixel);
        const fixtures::Bytes bytes = fixtures::makeIco({{256, 256, 32, fixtures::makeDib(dib)}});
        writeFile(QString::fromLatin1(name),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    bx::VertexView* iconView(const char* file, int size)
    {
        return bx::VertexViewFactory::instance()->getIconView(path(QString::fromLatin1(file)).toStdU16String(), u"", 0,
                                                              0, size, bx::RgbColor{0, 0, 0}, 1, bx::RgbColor{0, 0, 0},
                                                              5);
    }

    // The pages as a job that draws the whole drawing on every page and leaves the rest to the
    // page's clip: what each printed page must look like.
    void printEveryElementOnEveryPage(const QString& file)
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setDocName(doc().title());
        QPainter painter(&printer);
        const auto context = bx::platform::makePainterContext(painter, true, false);
        const CBxEditView::PrinterPage page{printer.width(), printer.height(), printer.widthMM(), printer.heightMM()};
        const int pages = view().OnBeginPrinting(page);
        bx::MfcDrawingTools& tools = graphView().getDrawingTools();
        tools.drawToScreen();
        for (int n = 1; n <= pages; ++n) {
            if (n > 1)
                printer.newPage();
            painter.resetTransform();
            painter.setClipRect(QRect(0, 0, page.widthPixels, page.heightPixels));
            const bx::Point origin = view().PageOrigin(n, page);
            context->setViewportOrigin(bx::platform::Point(origin.x, origin.y));
            tools.init(context.get(),
                       bx::Size(std::uint64_t(page.widthPixels + 2), std::uint64_t(page.heightPixels + 2)));
            bx::Rect everything(INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4);
            graphView().draw(everything);
            context->finish();
        }
        tools.releaseContext(context.get());
        painter.end();
        graphView().printing = false;
        graphView().scaleX = graphView().scaleY = 1.0f;
        tools.drawToMemory();
    }

    // pdfimages -list: per page, the objects of the images drawn on it (one entry per draw).
    std::map<int, std::multiset<int>> imagesByPage(const QString& pdf)
    {
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        list.waitForFinished(60000);
        std::map<int, std::multiset<int>> pages;
        const QStringList lines = QString::fromLatin1(list.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() > 10 && fields[2] == QLatin1String("image"))
                pages[fields[0].toInt()].insert(fields[10].toInt());
        }
        return pages;
    }
};

// Each page draws only what lies on it, and one icon file is one image in the PDF, which every
// page and place showing it refers to; the pages look as if each had drawn the whole drawing.
TEST_F(PrintedIconsTest, PagesDrawWhatLiesOnThemAndShareOneImagePerIconFile)
{
    if (!canRender() || !canListImages())
        GTEST_SKIP() << "pdftoppm and pdfimages (poppler-utils) are not installed";
    ASSERT_EQ(printPages(path("job.pdf")), 4);
    printEveryElementOnEveryPage(path("reference.pdf"));
    ASSERT_EQ(pdfPages(path("reference.pdf")), 4);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const QImage printed = renderPage(path("job.pdf"), page, 150);
        const QImage reference = renderPage(path("reference.pdf"), page, 150);
        ASSERT_FALSE(printed.isNull());
        EXPECT_TRUE(printed == reference) << "the page differs from the whole drawing clipped to it";
    }

    const std::map<int, std::multiset<int>> printed = imagesByPage(path("job.pdf"));
    std::set<int> objects;
    std::size_t draws = 0;
    for (const auto& [page, images] : printed) {
        objects.insert(images.begin(), images.end());
        draws += images.size();
    }
    EXPECT_EQ(objects.size(), 2u);  // one per icon file, whatever its size
    EXPECT_EQ(printed.size(), 4u);  // every page shows icons
    // Six icons, one across the edge of two pages and one at the corner of all four: ten draws, not
    // six on every page.
    EXPECT_EQ(draws, 10u);
}

// The text of the PDF's /Title entry (a literal string in UTF-16 with its byte order mark).
QString pdfTitle(const QByteArray& pdf)
{
    const QByteArray key = QByteArrayLiteral("/Title (\xfe\xff");
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype from = at + key.size();
    const qsizetype to = pdf.indexOf(')', from);
    QString title;
    for (qsizetype i = from; i + 1 < to; i += 2)
        title += QChar(char16_t((uchar(pdf[i]) << 8) | uchar(pdf[i + 1])));
    return title;
}

// The print job and the PDF carry the document's title.
TEST_F(PrintedPageTest, TheJobAndThePdfCarryTheDocumentsTitle)
{
    const QString cases[] = {QStringLiteral("Untitled"), QStringLiteral("example.bxx")};
    for (const QString& title : cases) {
        SCOPED_TRACE(title.toStdString());
        if (title != QStringLiteral("Untitled"))
            savedGraph(title);
        paint();
        ASSERT_EQ(doc().title(), title);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(title + QStringLiteral(".pdf")));
        view().PrintDocument(printer);
        EXPECT_EQ(printer.docName(), title);
        EXPECT_EQ(pdfTitle(readFile(path(title + QStringLiteral(".pdf")))), title);
    }
}

}  // namespace
