// The page count of a print job: its 16-bit limit and printers that report no millimetres.
#include "tests/app/EditorFixture.h"

#include <QFile>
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
        EXPECT_EQ(view().OnBeginPrinting(c.page), 65535);
        EXPECT_EQ(view().m_nPageColumns, c.columns);
        EXPECT_EQ(view().m_nPageRows, c.rows);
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

// One vertex far away makes a drawing of thousands of pages: more than 100 are asked for in the
// window, and refused without one.
class LargeJobTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        paint();
        addVertex(3000000, 3000000);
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
    }
}

TEST_F(LargeJobTest, PrintPreviewAsksBeforeItDrawsAnything)
{
    const int pages = view().PageCount(app->printer());
    ASSERT_GT(pages, 100);
    messages->pushAnswer(platform::MessageAnswer::No);
    view().OnFilePrintPreview();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, QStringLiteral("This drawing needs %1 pages. Print all of them?").arg(pages));
    EXPECT_TRUE(dialogs->asked().empty());  // no preview was opened
}

TEST_F(LargeJobTest, PrintAsksAfterTheDialogForThePagesOfItsRange)
{
    dialogs->pushResult(QDialog::Accepted);
    messages->pushAnswer(platform::MessageAnswer::No);
    view().OnFilePrint();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("This drawing needs ")) << messages->shown()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path("job.pdf")));
    // A range of a few pages is printed without a question.
    dialogs->push([this](QDialog&) {
        app->printer().setPrintRange(QPrinter::PageRange);
        app->printer().setFromTo(1, 3);
        return int(QDialog::Accepted);
    });
    messages->clear();
    view().OnFilePrint();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(QFile::exists(path("job.pdf")));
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
