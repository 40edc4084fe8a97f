// The page count of a print job: its 16-bit limit and printers that report no millimetres.
#include "tests/app/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class PageCountTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        paint();
        // One printer pixel per screen pixel: the bounds count in the pixels of the page.
        view().m_fPixelsPerMmX = 1.0f;
        view().m_fPixelsPerMmY = 1.0f;
    }
};

TEST_F(PageCountTest, ThePageCountStopsAt65535)
{
    addVertex(3000000, 3000000);
    const struct {
        const char* name;
        CBxEditView::PrinterPage page;
        std::int64_t columns, rows;
    } cases[] = {
        {"too many columns", {10, 10000000, 10, 10000000}, 65535, 1},
        {"too many rows", {10000000, 10, 10000000, 10}, 1, 65535},
        {"columns times rows", {10000, 10000, 10000, 10000}, 301, 301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view().m_bPageCountClamped = false;
        EXPECT_EQ(view().OnBeginPrinting(c.page), 65535);
        EXPECT_EQ(view().m_nPageColumns, c.columns);
        EXPECT_EQ(view().m_nPageRows, c.rows);
        EXPECT_TRUE(view().m_bPageCountClamped);
    }
}

// A drawing of exactly 65535 pages is counted as it is; one more page and the count stops there.
TEST_F(PageCountTest, OnlyACountPastTheLimitIsMarkedAsStopped)
{
    bx::Vertex* vertex = addVertex(600000, 100);
    const CBxEditView::PrinterPage page{10, 10000000, 10, 10000000};  // 10 pixels a column, one row
    view().OnBeginPrinting(page);
    const int reach = graphView().getBounds().right - 600000;  // what the vertex draws right of its X
    const struct {
        const char* name;
        int right;  // the drawing's right edge
        int pages;
        bool clamped;
    } cases[] = {
        {"one column short of the limit", 65534 * 10, 65534, false},
        {"exactly the limit", 65535 * 10, 65535, false},
        {"one pixel past the limit", 65535 * 10 + 1, 65535, true},
        {"a small drawing after a large one", 1000, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        graphView().setX(vertex, graphView().findVertexEntry(vertex).properties, c.right - reach);
        ASSERT_EQ(graphView().getBounds().right, c.right);
        EXPECT_EQ(view().OnBeginPrinting(page), c.pages);
        EXPECT_EQ(view().m_bPageCountClamped, c.clamped);
    }
}

TEST_F(PageCountTest, APrinterWithoutMillimetresCountsAt96DotsPerInch)
{
    addVertex(900, 700);
    const float perMm = 96.0f / 25.4f;
    view().m_fPixelsPerMmX = perMm;
    view().m_fPixelsPerMmY = perMm;
    const struct {
        const char* name;
        CBxEditView::PrinterPage page;
        float scaleX, scaleY;
    } cases[] = {
        {"no width", {400, 300, 0, 300}, 1.0f, 1.0f / perMm},
        {"no height", {400, 300, 400, 0}, 1.0f / perMm, 1.0f},
        {"neither", {400, 300, 0, 0}, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int pages = view().OnBeginPrinting(c.page);
        EXPECT_FLOAT_EQ(graphView().scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(graphView().scaleY, c.scaleY);
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, 12);
    }
}

// One vertex far away makes a drawing of thousands of pages, one row of them: more than 100 are
// asked for in the window, and refused without one.
class LargeJobTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        paint();
        addVertex(3000000, 100);
        app->printer().setOutputFormat(QPrinter::PdfFormat);
        app->printer().setOutputFileName(path("job.pdf"));
    }
};

TEST_F(LargeJobTest, MoreThanAHundredPagesAreAskedFor)
{
    EXPECT_TRUE(view().ConfirmPageCount(100));
    EXPECT_TRUE(messages->shown().empty());
    for (const auto answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
        messages->clear();
        messages->pushAnswer(answer);
        EXPECT_EQ(view().ConfirmPageCount(101), answer == platform::MessageAnswer::Yes);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, "This drawing needs 101 pages. Print all of them?");
        EXPECT_EQ(messages->shown()[0].buttons, platform::MessageButtons::YesNo);
        // Return prints nothing.
        EXPECT_EQ(messages->shown()[0].defaultButton, platform::MessageAnswer::No);
    }
}

// A drawing of millions of pages is counted to 65535: the question and the refusal say "at least".
TEST_F(LargeJobTest, ADrawingPastThePageLimitNeedsAtLeast65535Pages)
{
    addVertex(2000000000, 100);
    ASSERT_EQ(view().PageCount(app->printer()), 65535);
    ASSERT_TRUE(view().m_bPageCountClamped);
    messages->pushAnswer(platform::MessageAnswer::No);
    view().OnFilePrintPreview();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "This drawing needs at least 65535 pages. Print all of them?");
    EXPECT_EQ(messages->shown()[0].defaultButton, platform::MessageAnswer::No);
    EXPECT_TRUE(dialogs->asked().empty());

    // A range that ends before the last page is counted exactly.
    for (const auto& [to, text] : {std::pair{65535, "This drawing needs at least 65535 pages. Print all of them?"},
                                   std::pair{200, "This drawing needs 200 pages. Print all of them?"}}) {
        SCOPED_TRACE(to);
        dialogs->push([this, to = to](QDialog&) {
            app->printer().setPrintRange(QPrinter::PageRange);
            app->printer().setFromTo(1, to);
            return int(QDialog::Accepted);
        });
        messages->clear();
        messages->pushAnswer(platform::MessageAnswer::No);
        view().OnFilePrint();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, text);
    }
    EXPECT_FALSE(QFile::exists(path("job.pdf")));

    messages->clear();
    QString reason;
    EXPECT_FALSE(view().OnFilePrintDirect("pdf:" + path("direct.pdf"), reason));
    EXPECT_EQ(reason, "the drawing needs at least 65535 pages, more than the 100 printed without asking");
    EXPECT_FALSE(QFile::exists(path("direct.pdf")));
}

TEST_F(LargeJobTest, PrintPreviewAsksBeforeItDrawsAnything)
{
    const int pages = view().PageCount(app->printer());
    ASSERT_GT(pages, 100);
    ASSERT_FALSE(view().m_bPageCountClamped);
    messages->pushAnswer(platform::MessageAnswer::No);
    view().OnFilePrintPreview();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, QStringLiteral("This drawing needs %1 pages. Print all of them?").arg(pages));
    EXPECT_TRUE(dialogs->asked().empty());  // no preview was opened
}

TEST_F(LargeJobTest, PrintAsksAfterTheDialogForThePagesOfItsRange)
{
    // The dialog proposes the document's PDF; the user names the job's file.
    const auto nameTheFile = [this] { app->printer().setOutputFileName(path("job.pdf")); };
    dialogs->push([nameTheFile](QDialog&) {
        nameTheFile();
        return int(QDialog::Accepted);
    });
    messages->pushAnswer(platform::MessageAnswer::No);
    view().OnFilePrint();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("This drawing needs ")) << messages->shown()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path("job.pdf")));
    // A range of a few pages is printed without a question.
    dialogs->push([this, nameTheFile](QDialog&) {
        nameTheFile();
        app->printer().setPrintRange(QPrinter::PageRange);
        app->printer().setFromTo(1, 3);
        return int(QDialog::Accepted);
    });
    messages->clear();
    view().OnFilePrint();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(QFile::exists(path("job.pdf")));
}

// -p and -pt print a job of 100 pages and refuse one of 101.
TEST_F(EditorTest, PrintingWithoutAWindowTakesAHundredPagesAndNoMore)
{
    paint();
    QPrinter& printer = app->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // One logical unit per printer pixel: a page is as wide as the printer's pixels.
    view().m_fPixelsPerMmX = float(printer.width()) / float(printer.widthMM());
    view().m_fPixelsPerMmY = float(printer.height()) / float(printer.heightMM());
    const int width = printer.width();
    bx::Vertex* vertex = addVertex(width / 2, 100);
    const struct {
        int columns;
        bool prints;
    } cases[] = {{100, true}, {101, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        graphView().setX(vertex, graphView().findVertexEntry(vertex).properties, (c.columns - 1) * width + width / 2);
        ASSERT_EQ(view().PageCount(printer), c.columns);
        const QString file = path(QStringLiteral("direct-%1.pdf").arg(c.columns));
        QString reason;
        EXPECT_EQ(view().OnFilePrintDirect("pdf:" + file, reason), c.prints) << reason.toStdString();
        if (c.prints) {
            EXPECT_EQ(reason, QString());
            EXPECT_EQ(pdfPages(file), 100);
        } else {
            EXPECT_EQ(reason, "the drawing needs 101 pages, more than the 100 printed without asking");
            EXPECT_FALSE(QFile::exists(file));
        }
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(LargeJobTest, PrintingWithoutAWindowRefusesIt)
{
    const int pages = view().PageCount(app->printer());
    QString reason;
    EXPECT_FALSE(view().OnFilePrintDirect("pdf:" + path("direct.pdf"), reason));
    EXPECT_EQ(reason,
              QStringLiteral("the drawing needs %1 pages, more than the 100 printed without asking").arg(pages));
    EXPECT_FALSE(QFile::exists(path("direct.pdf")));
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace

namespace {

// The print dialogs name the document shown when they open, whatever the last job was: the
// preview's title is the document's title, and a printer that writes a file proposes the
// document's name with ".pdf" in its folder (the current folder for an untitled document).
class PrintDialogNamesTest : public EditorTest {
protected:
    struct Seen {
        QString previewTitle;
        QString jobName;
        QString outputFile;
    };
    // Opens the preview and the print dialog, each cancelled, and notes what they showed.
    Seen openDialogs()
    {
        Seen seen;
        dialogs->push([&seen](QDialog& shown) {
            seen.previewTitle = shown.windowTitle();
            return int(QDialog::Rejected);
        });
        view().OnFilePrintPreview();
        dialogs->push([&seen](QDialog& shown) {
            const QPrinter& printer = *static_cast<QPrintDialog&>(shown).printer();
            seen.jobName = printer.docName();
            seen.outputFile = printer.outputFileName();
            return int(QDialog::Rejected);
        });
        view().OnFilePrint();
        return seen;
    }
    // The last job wrote another file, on pages the user turned: the printer still names it.
    void printedBefore()
    {
        app->printer().setOutputFormat(QPrinter::PdfFormat);
        app->printer().setOutputFileName(path("previous.pdf"));
        app->printer().setPageOrientation(QPageLayout::Landscape);
    }
};

TEST_F(PrintDialogNamesTest, TheyFollowTheDocumentOpenedInTurn)
{
    ASSERT_TRUE(QDir(path("")).mkpath(QStringLiteral("first")) && QDir(path("")).mkpath(QStringLiteral("second.d")));
    const QString first = writeFile(QStringLiteral("first/p150.bxx"), kXmlGraph);
    const QString second = writeFile(QStringLiteral("second.d/graph.v2.bx"), kTextGraph);
    const struct {
        const char* name;
        QString file;  // empty: a new untitled document
        QString title, pdf;
    } rows[] = {
        {"the first document", first, QStringLiteral("p150.bxx"), path(QStringLiteral("first/p150.pdf"))},
        {"the second document", second, QStringLiteral("graph.v2.bx"), path(QStringLiteral("second.d/graph.v2.pdf"))},
        {"an untitled document", QString(), QStringLiteral("Untitled"), QDir::current().filePath("Untitled.pdf")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.file.isEmpty())
            ASSERT_TRUE(newDefault());
        else
            ASSERT_TRUE(host().openDocumentFile(row.file));
        paint();
        printedBefore();
        const Seen seen = openDialogs();
        EXPECT_EQ(seen.previewTitle.toStdString(), "Print Preview: " + row.title.toStdString());
        EXPECT_EQ(seen.jobName.toStdString(), row.title.toStdString());
        EXPECT_EQ(seen.outputFile.toStdString(), row.pdf.toStdString());
        EXPECT_EQ(app->printer().outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(app->printer().pageLayout().orientation(), QPageLayout::Landscape);  // the page setup stays
    }
    EXPECT_TRUE(dialogs->exhausted());
}

// A printer of the system stays the one chosen: only the job's name follows the document.
TEST_F(PrintDialogNamesTest, APrinterOfTheSystemKeepsPrintingToItself)
{
    ASSERT_TRUE(host().openDocumentFile(writeFile(QStringLiteral("p150.bxx"), kXmlGraph)));
    paint();
    app->printer().setOutputFormat(QPrinter::NativeFormat);
    if (app->printer().outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "this machine has no printer of its own";
    const Seen seen = openDialogs();
    EXPECT_EQ(seen.jobName.toStdString(), "p150.bxx");
    EXPECT_TRUE(seen.outputFile.isEmpty());
    EXPECT_EQ(app->printer().outputFormat(), QPrinter::NativeFormat);
}

}  // namespace
