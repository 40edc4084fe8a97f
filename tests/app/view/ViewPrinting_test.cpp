// The page count of a print job: its 16-bit limit and printers that report no millimetres.
#include "tests/app/EditorFixture.h"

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

}  // namespace
