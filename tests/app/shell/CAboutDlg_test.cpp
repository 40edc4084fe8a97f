/*
 * Checks how the texts of a revision record become numbers, a short date and the line shown in the
 * About box. Hand-made records go through the getters and CAboutDlg::RevisionLine, and one is
 * passed by pointer to a real dialog whose controls are then found by object name. The build's own
 * record has values that change, so its test looks at form and order instead of exact texts.
 */
#include "app/shell/BxEditRevisionInfo.h"
#include "app/shell/CAboutDlg.h"

#include "tests/app/WidgetTestApp.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

BxEditRevisionInfo record(const char* revision, const char* lastChanged, const char* date)
{
    // The fifth, ninth and tenth fields vary between tests; the others are fillers that no check
    // here reads.
    return BxEditRevisionInfo({"/src", "", "", "", revision, "directory", "normal", "someone", lastChanged, date});
}

TEST(RevisionInfo, NumbersAndShortDate)
{
    struct Row {
        const char* revision;
        const char* lastChanged;
        const char* date;
        int number;
        int lastNumber;
        const char* shortDate;
        const char* line;
    };
    // Numbers are read from the leading digits and clamped: "12M" gives 12, "x" and "-3" give 0,
    // 99999999999 gives 2147483647. The short date is what follows the comma after the opening
    // bracket, so "2011, (Thu, 03 Mar 2011" skips the first comma and needs no closing bracket.
    // The line prints the raw texts and leaves out the second when both are equal.
    const Row rows[] = {
        {"57", "52", "2011-03-03 10:15:00 +0100 (Thu, 03 Mar 2011)", 57, 52, "03 Mar 2011",
         "Revision 57 / 52 (03 Mar 2011)"},
        {"57", "57", "2011-03-03 10:15:00 +0100 (Thu, 03 Mar 2011)", 57, 57, "03 Mar 2011",
         "Revision 57 (03 Mar 2011)"},
        {"0", "0", "", 0, 0, "", "Revision 0 ()"},
        {"12M", "x", "2011-03-03 10:15:00", 12, 0, "", "Revision 12M / x ()"},
        {"9", "9", "(Thu 03 Mar 2011)", 9, 9, "", "Revision 9 ()"},
        {"9", "9", "(Thu,", 9, 9, "", "Revision 9 ()"},
        {"9", "9", "2011, (Thu, 03 Mar 2011", 9, 9, "03 Mar 2011", "Revision 9 (03 Mar 2011)"},
        {"-3", "99999999999", "", 0, 2147483647, "", "Revision -3 / 99999999999 ()"},
    };
    for (const Row& row : rows) {
        const BxEditRevisionInfo info = record(row.revision, row.lastChanged, row.date);
        EXPECT_EQ(info.getRevision(), row.number) << row.revision;
        EXPECT_EQ(info.getRevisionString(), row.revision);
        EXPECT_EQ(info.getLastChangedRevision(), row.lastNumber) << row.lastChanged;
        EXPECT_EQ(info.getLastChangedRevisionString(), row.lastChanged);
        EXPECT_EQ(info.getLastChangedDate(), row.shortDate) << row.date;
        EXPECT_EQ(CAboutDlg::RevisionLine(info), QString::fromUtf8(row.line)) << row.date;
    }
}

TEST(RevisionInfo, ThisBuildsRecordIsWellFormed)
{
    const std::string& date = theRevisionInfo.getLastChangedDate();
    EXPECT_EQ(date.find(':'), std::string::npos) << date;  // no time
    EXPECT_EQ(date.find(','), std::string::npos) << date;  // no weekday
    // A directory cannot have changed later than the revision it is at, so equal numbers are
    // allowed but a smaller first one is not.
    EXPECT_GE(theRevisionInfo.getRevision(), theRevisionInfo.getLastChangedRevision());
}

TEST(AboutBox, ControlsAndRevisionLine)
{
    ensureWidgetApplication();
    const BxEditRevisionInfo info = record("57", "52", "2011-03-03 10:15:00 +0100 (Thu, 03 Mar 2011)");
    CAboutDlg dialog(&info);
    EXPECT_EQ(dialog.objectName(), "id100");
    EXPECT_EQ(dialog.windowTitle(), "About BxEdit");
    // A horizontal unit is a quarter of the character width and a vertical one an eighth of its
    // height: 260 * 7 / 4 = 455 and 125 * 13 / 8 = 203.125, cut to 203.
    EXPECT_EQ(dialog.size(), QSize(455, 203));  // 260 x 125 dialog units at 7 x 13

    auto* revision = dialog.findChild<QLabel*>("id1062");
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision->text(), "Revision 57 / 52 (03 Mar 2011)");
    EXPECT_EQ(revision->geometry(), QRect(236, 24, 207, 13));
    auto* version = dialog.findChild<QLabel*>("version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "Brellix Editor, Version 1.1,");
    auto* icon = dialog.findChild<QLabel*>("icon125");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    auto* ok = dialog.findChild<QPushButton*>("id1");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "OK");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Every text fits its control.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels without text, such as one holding a picture, have no width to compare.
        if (label->text().isEmpty())
            continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    }
}

}  // namespace
