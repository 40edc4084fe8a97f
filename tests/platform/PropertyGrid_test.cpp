/*
 * Drives a property grid as a user and a caller would: rows are added, a value cell is opened in
 * an editor, its text or choice is changed, and the edit is committed before the value is read
 * back. The fixture owns one shown grid for each test, and its open helper hands back the live
 * editor, which the tests cast to a line edit or a combo box. What the editor holds and what the
 * row holds stay separate until commitPendingEdit. The functions that format and parse real
 * numbers are also called directly, without any row.
 */
#include "platform/framework/PropertyGrid.h"

#include "platform/framework/PropertyGridDelegate.h"
#include "platform/framework/RealFormat.h"
#include "tests/app/WidgetTestApp.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QValidator>

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace platform;
using namespace platform::oleaut;

// The description is derived from the name, so "Red" gives "about Red". The caller owns the row
// until it moves it into the grid or a group, and can add options to it before that.
std::unique_ptr<PropertyGridRow> valueRow(const char* name, Variant value)
{
    return std::make_unique<PropertyGridRow>(QString::fromLatin1(name), std::move(value),
                                             QStringLiteral("about ") + name);
}

class PropertyGridTest : public ::testing::Test {
protected:
    PropertyGridTest()
    {
        grid.resize(300, 400);
        grid.show();
    }

    // Searches all descendants by widget type, so a closed editor still counts until its deferred
    // deletion has run. An editable combo box would count twice, because it holds a line edit of
    // its own.
    int editorCount() const
    {
        return static_cast<int>(grid.findChildren<QLineEdit*>().size() + grid.findChildren<QComboBox*>().size());
    }

    // Opens the editor of a row's value cell.
    QWidget* open(PropertyGridRow* row)
    {
        grid.setCurrentIndex(grid.valueIndex(row));  // opens the editor: the grid edits on a current change
        // If the row is already current, setting the index again changes nothing and opens no
        // editor, so editing is started explicitly. This happens when a test opens the same row
        // twice in succession.
        if (!grid.openEditor())
            grid.edit(grid.valueIndex(row));
        return grid.openEditor();
    }

    // Must stay declared before the grid: members are initialised in declaration order, and a
    // widget cannot be constructed before the application exists. The comma expression only gives
    // the call a value to store.
    bool applicationReady = (ensureWidgetApplication(), true);
    PropertyGrid grid;
};

TEST_F(PropertyGridTest, EditorsAreMadeOnlyWhenEditingStarts)
{
    std::vector<PropertyGridRow*> rows;
    // Rows are added in threes, so index 0 is an integer row and index 2 a boolean row; 120 rows
    // must still create no editor.
    for (int i = 0; i < 40; ++i) {
        rows.push_back(grid.addRow(valueRow("n", Variant::fromInt(i))));
        rows.push_back(grid.addRow(valueRow("t", Variant::fromText(u"x"))));
        rows.push_back(grid.addRow(valueRow("b", Variant::fromBool(true))));
    }
    EXPECT_EQ(editorCount(), 0);
    EXPECT_EQ(grid.openEditor(), nullptr);
    QWidget* first = open(rows[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(first), nullptr);
    QWidget* second = open(rows[2]);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(second), nullptr);
    // Item views release their editors with deleteLater, and no event loop runs here. Without
    // delivering these events by hand, the first line edit could still be counted beside the combo
    // box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editorCount(), 1);
    grid.commitPendingEdit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editorCount(), 0);
    EXPECT_EQ(grid.openEditor(), nullptr);
}

TEST_F(PropertyGridTest, IntegerCellsTakeDigitsWithinTheIntRange)
{
    PropertyGridRow* free = grid.addRow(valueRow("free", Variant::fromInt(1)));
    PropertyGridRow* digits = grid.addRow(valueRow("digits", Variant::fromI4(1)));
    digits->setValidCharacters(QStringLiteral("0123456789"));
    struct Row {
        PropertyGridRow* row;
        QString text;
        bool accepted;
    };
    // The limits are tested one apart: 2147483647 passes and 2147483648 fails. A lone "-" passes
    // because it may be the start of a number. The digits row refuses "-5" for its character set,
    // but "99999999999" for its size, since all its characters are allowed.
    const Row rows[] = {
        {free, QStringLiteral("2147483647"), true},  {free, QStringLiteral("2147483648"), false},
        {free, QStringLiteral("-2147483648"), true}, {free, QStringLiteral("-2147483649"), false},
        {free, QStringLiteral("-"), true},           {free, QStringLiteral("12a"), false},
        {free, QStringLiteral("1.5"), false},        {free, QStringLiteral(" 1"), false},
        {digits, QStringLiteral("-5"), false},       {digits, QStringLiteral("99999999999"), false},
        {digits, QStringLiteral("042"), true},       {digits, QString(), true},
    };
    for (const Row& row : rows) {
        auto* editor = qobject_cast<QLineEdit*>(open(row.row));
        ASSERT_NE(editor, nullptr);
        // The validator takes its text by non-const reference and may change it, so it gets a copy
        // and the failure message still shows the original.
        QString text = row.text;
        int position = 0;
        EXPECT_EQ(editor->validator()->validate(text, position) == QValidator::Acceptable, row.accepted)
            << row.row->name().toStdString() << " '" << row.text.toStdString() << "'";
    }
    // Closes the last editor, so the direct setFromText calls below run with no edit pending.
    grid.commitPendingEdit();

    // Texts that are refused leave the value as it was.
    EXPECT_FALSE(free->setFromText(QStringLiteral("2147483648")));
    // The validator lets "-" through while typing, but storing is stricter: a sign without digits
    // is refused here.
    EXPECT_FALSE(free->setFromText(QStringLiteral("-")));
    EXPECT_FALSE(free->setFromText(QString()));
    EXPECT_EQ(free->value(), Variant::fromInt(1));
    EXPECT_TRUE(free->setFromText(QStringLiteral("-2147483648")));
    EXPECT_EQ(free->value(), Variant::fromInt(INT_MIN));
    // The leading zero does not mean octal: "042" is stored as 42, not 34.
    EXPECT_TRUE(digits->setFromText(QStringLiteral("042")));
    EXPECT_EQ(digits->value(), Variant::fromI4(42)) << "the type code stays VT_I4";
}

TEST_F(PropertyGridTest, AFormattedRealKeepsItsFullValue)
{
    PropertyGridRow* damping = grid.addRow(valueRow("Damping", Variant::fromR8(0.456)));
    damping->setDisplayFormat(QStringLiteral("%.2f"));
    // In double arithmetic this sum is 0.30000000000000004, not 0.3. A commit that went through
    // the rounded display text would store 0.3 and fail the comparison below.
    PropertyGridRow* sum = grid.addRow(valueRow("sum", Variant::fromR8(0.1 + 0.2)));
    sum->setDisplayFormat(QStringLiteral("%.2f"));
    // Read through the model, as a view would; the format rounds 0.456 to "0.46" for display only.
    EXPECT_EQ(grid.model().data(grid.valueIndex(damping), Qt::DisplayRole).toString(), QStringLiteral("0.46"));
    EXPECT_EQ(sum->displayText(), QStringLiteral("0.30"));

    auto* editor = qobject_cast<QLineEdit*>(open(sum));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("0.30000000000000004"));
    grid.commitPendingEdit();
    EXPECT_EQ(sum->value(), Variant::fromR8(0.1 + 0.2)) << "an unchanged edit keeps every digit";

    editor = qobject_cast<QLineEdit*>(open(damping));
    ASSERT_NE(editor, nullptr);
    // A decimal comma is read as a decimal point, so 0.9 is stored and then shown with a point as
    // "0.90".
    editor->setText(QStringLiteral("0,9"));
    grid.commitPendingEdit();
    EXPECT_EQ(damping->value(), Variant::fromR8(0.9));
    EXPECT_EQ(damping->displayText(), QStringLiteral("0.90"));

    editor = qobject_cast<QLineEdit*>(open(damping));
    // QLineEdit does not validate text set by code, so this text reaches the commit, which has to
    // refuse it and keep 0.9.
    editor->setText(QStringLiteral("1.2.3"));
    grid.commitPendingEdit();
    EXPECT_EQ(damping->value(), Variant::fromR8(0.9)) << "text that is no number changes nothing";
}

TEST_F(PropertyGridTest, RealTextsAreLocaleFree)
{
    struct Row {
        double value;
        const char* format;
        const char* text;
    };
    // An empty format gives the plain number: 1234567 keeps all its digits, where "%g" would give
    // 1.23457e+06. The unusable format "%q" falls back to the same plain form.
    const Row rows[] = {{0.9, "%.2f", "0.90"},      {0.456, "%.2f", "0.46"}, {2.5, "", "2.5"},
                        {1234567.0, "", "1234567"}, {0.5, "%f", "0.500000"}, {1500.0, "%.1e", "1.5e+03"},
                        {0.25, "%q", "0.25"}};
    for (const Row& row : rows)
        EXPECT_EQ(formatReal(row.value, QString::fromLatin1(row.format)), QLatin1String(row.text)) << row.format;
    double value = 0.0;
    EXPECT_TRUE(parseReal(QStringLiteral("0,5"), value));
    EXPECT_EQ(value, 0.5);
    // The refused texts differ in kind: nothing at all, no digits, a repeated comma, two signs, a
    // number too large for a double, and trailing characters.
    for (const char* bad : {"", "abc", "1,2,3", "+-1", "1e999", "0.5x"})
        EXPECT_FALSE(parseReal(QString::fromLatin1(bad), value)) << bad;
}

TEST_F(PropertyGridTest, ChoiceCellsOfferTheirOptions)
{
    PropertyGridRow* flag = grid.addRow(valueRow("flag", Variant::fromBool(true)));
    auto choice = valueRow("Color", Variant::fromText(u"Gray"));
    // "Red" is added twice but kept once, at its first place, so the combo box later holds three
    // entries.
    for (const char* name : {"Blue", "Red", "Gray", "Red"})
        choice->addOption(QString::fromLatin1(name));
    // Has two effects checked below: the combo box is not editable, and setFromText refuses a text
    // that is not among the options.
    choice->setTypedTextAllowed(false);
    PropertyGridRow* colour = grid.addRow(std::move(choice));
    EXPECT_EQ(colour->options(), (QStringList{QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Gray")}));

    auto* combo = qobject_cast<QComboBox*>(open(flag));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("True"));
    // Looked up by text, so the test does not depend on the order of the two entries. The row
    // itself changes with the commit.
    combo->setCurrentIndex(combo->findText(QStringLiteral("False")));
    grid.commitPendingEdit();
    EXPECT_EQ(flag->value(), Variant::fromBool(false));

    combo = qobject_cast<QComboBox*>(open(colour));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Gray"));
    combo->setCurrentIndex(0);
    grid.commitPendingEdit();
    EXPECT_EQ(colour->value(), Variant::fromText(u"Blue"));
    EXPECT_FALSE(colour->setFromText(QStringLiteral("Purple")));
    EXPECT_EQ(colour->value(), Variant::fromText(u"Blue"));
}

TEST_F(PropertyGridTest, IntegerChoicesNameTheirValues)
{
    auto row = valueRow("Color", Variant::fromInt(1));
    // For an integer row the position of an option is its value: 1 is shown as "Gray", and
    // choosing index 2 stores the integer 2, not the text "White".
    for (const char* name : {"Black", "Gray", "White"})
        row->addOption(QString::fromLatin1(name));
    row->setTypedTextAllowed(false);
    PropertyGridRow* colour = grid.addRow(std::move(row));
    EXPECT_EQ(colour->displayText(), QStringLiteral("Gray"));
    auto* combo = qobject_cast<QComboBox*>(open(colour));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Gray"));
    combo->setCurrentIndex(2);
    grid.commitPendingEdit();
    EXPECT_EQ(colour->value(), Variant::fromInt(2));
    // With typed text disallowed, the row takes option names and not the numbers behind them, so
    // "1" is refused although 1 is the value of "Gray".
    EXPECT_FALSE(colour->setFromText(QStringLiteral("1")));
    // Setting a value directly is not limited to the options: 7 is beyond the three names and is
    // kept.
    grid.setValue(colour, Variant::fromInt(7));
    EXPECT_EQ(colour->displayText(), QStringLiteral("7")) << "a value without a name shows its number";
}

TEST_F(PropertyGridTest, AnEditInProgressIsCommittedBeforeReading)
{
    PropertyGridRow* text = grid.addRow(valueRow("text", Variant::fromText(u"old")));
    auto* editor = qobject_cast<QLineEdit*>(open(text));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("new"));
    // Reading the values does not commit the open editor, so the old text is still returned; a
    // caller must commit first.
    EXPECT_EQ(grid.valueSequence(), std::vector<Variant>{Variant::fromText(u"old")});
    grid.commitPendingEdit();
    EXPECT_EQ(grid.valueSequence(), std::vector<Variant>{Variant::fromText(u"new")});
    // A second commit with no editor open must do nothing.
    grid.commitPendingEdit();
    EXPECT_EQ(grid.openEditor(), nullptr);
}

TEST_F(PropertyGridTest, ValueSequenceOpensGroupsAndResetRestoresEveryRow)
{
    grid.addRow(valueRow("a", Variant::fromInt(1)));
    auto group = PropertyGridRow::group(QStringLiteral("Color"));
    // The sub-row pointer stays usable after the group has moved into the grid; it is used below
    // to change and read the row.
    PropertyGridRow* red = group->addSubRow(valueRow("Red", Variant::fromInt(7)));
    group->addSubRow(valueRow("Green", Variant::fromInt(8)));
    PropertyGridRow* colour = grid.addRow(std::move(group));
    grid.addRow(PropertyGridRow::group(QStringLiteral("empty")));
    grid.addRow(valueRow("b", Variant::fromText(u"z")));
    // A group with sub-rows is replaced by their values in order, while an empty group still fills
    // one place with an empty Variant. The result is 1, 7, 8, empty, "z".
    EXPECT_EQ(grid.valueSequence(), (std::vector<Variant>{Variant::fromInt(1), Variant::fromInt(7), Variant::fromInt(8),
                                                          Variant(), Variant::fromText(u"z")}));
    // The index counts top-level rows, so 1 is the group after row "a", not a position in the
    // flattened sequence.
    EXPECT_EQ(grid.subRowValues(1), (std::vector<Variant>{Variant::fromInt(7), Variant::fromInt(8)}));
    EXPECT_TRUE(grid.isExpanded(grid.model().indexOf(colour, 0)));
    EXPECT_EQ(colour->editor(), PropertyGridRow::Editor::None);
    EXPECT_EQ(red->description(), QStringLiteral("about Red"));

    grid.setValue(red, Variant::fromInt(99));
    EXPECT_EQ(grid.model().data(grid.valueIndex(red), Qt::DisplayRole).toString(), QStringLiteral("99"));
    // The reset must reach into groups too: the sub-row goes from 99 back to 7, the value it was
    // added with.
    grid.resetOriginalValues();
    EXPECT_EQ(red->value(), Variant::fromInt(7));
    grid.removeAll();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_TRUE(grid.valueSequence().empty());
}

TEST_F(PropertyGridTest, GridLinesHaveTheirColourAndThereIsNoHeader)
{
    EXPECT_EQ(PropertyGridDelegate::gridLineColor(), QColor(236, 233, 216));
    EXPECT_TRUE(grid.isHeaderHidden());
    grid.addRow(valueRow("a", Variant::fromInt(1)));
    grid.addRow(valueRow("b", Variant::fromInt(2)));
    // Rendering the grid and searching its pixels shows that the colour is really painted, which
    // comparing the constant alone would not.
    const QImage image = grid.grab().toImage();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = QColor(image.pixel(x, y)) == QColor(236, 233, 216);
    EXPECT_TRUE(found);
}

}  // namespace
