/*
 * Follows property values from graph elements into the vertex and edge property dialogs and back.
 * PropertyDialogValues keeps a list of properties and a parallel list of values for each of the
 * space, graph and view levels; loaders fill them from elements, prototypes or text, and the
 * dialog shows the levels as three grid groups. On OK the dialog passes the edited values to its
 * m_writeBack callback, where WriteDialogValues can store them; an empty string means success and
 * other text is an error to show. Flags and values have to be set before OnInitDialog or show,
 * which set up the controls from them.
 */
#include "app/dialogs/CEdgePropertiesDlg.h"
#include "app/dialogs/CVertexPropertiesDlg.h"
#include "app/properties/PropertyDialogValues.h"
#include "app/properties/PropertyWriteBack.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/Color.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/WidgetTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using bx::PropertyTemplate::Bool;
using bx::PropertyTemplate::Int;
using bx::PropertyTemplate::Real;
using platform::oleaut::Variant;

// A schema of a text, an integer, a real, a true-or-false and a colour.
bx::FormalProperties mixedSchema()
{
    // The order is relied on: tests address these properties by index 0 to 4, and mixedDefaults
    // lists their values in the same order.
    bx::FormalProperties schema;
    schema.add(bx::String(u"name")).add(Int(7)).add(Real(0.5)).add(Bool(true)).add(bx::Color(bx::Color::Gray));
    return schema;
}

// Each call makes a separate object holding the schema's defaults, so a change to one level does
// not show in another.
std::unique_ptr<bx::ActualProperties> valuesOf(const bx::FormalProperties& schema)
{
    return std::make_unique<bx::ActualProperties>(schema);
}

// Has to change together with mixedSchema. The colour is expected as its integer, not as its name.
const std::vector<Variant> mixedDefaults = {Variant::fromText(u"name"), Variant::fromInt(7), Variant::fromR8(0.5),
                                            Variant::fromBool(true), Variant::fromInt(bx::Color::Gray)};

// Gives null when the number is wrong and also when the widget is not a T. Callers use the result
// unchecked, so either mistake ends in a null dereference.
template <class T> T* control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
}

TEST(PropertyDialogValues, LoadersTakeTheElementsOwnObjectsAndTheirValues)
{
    const bx::FormalProperties schema = mixedSchema();
    bx::Vertex vertex(3, valuesOf(schema));
    bx::Vertex end(4, valuesOf(schema));
    // Gets the addresses of both vertices, which are declared first and therefore outlive the
    // edge.
    bx::Edge edge(5, &vertex, &end, valuesOf(schema));
    const auto graphLevel = valuesOf(schema);
    const auto viewLevel = valuesOf(schema);

    PropertyDialogValues values;
    values.SetVertexProperties(vertex, graphLevel.get(), viewLevel.get());
    // Compares pointers: the lists refer to the element's own property objects and not to copies,
    // so they are usable just as long as the element lives.
    EXPECT_EQ(values.m_spaceProperties[0], vertex.properties()->getProperty(0));
    EXPECT_EQ(values.m_graphProperties[4], graphLevel->getProperty(4));
    EXPECT_EQ(values.m_viewProperties[2], viewLevel->getProperty(2));
    EXPECT_EQ(values.m_spaceValues, mixedDefaults);
    EXPECT_EQ(values.m_viewValues, mixedDefaults);

    // Loads into the object already filled above, so the graph and view lists of the earlier call
    // must be cleared and not left behind.
    values.SetSpaceLevelProperties(vertex, nullptr);
    EXPECT_EQ(values.m_spaceValues, mixedDefaults);
    EXPECT_TRUE(values.m_graphProperties.empty() && values.m_graphValues.empty());
    EXPECT_TRUE(values.m_viewProperties.empty() && values.m_viewValues.empty());

    values.SetEdgeProperties(edge, graphLevel.get(), nullptr);
    EXPECT_EQ(values.m_spaceProperties[1], edge.properties()->getProperty(1));
    EXPECT_EQ(values.m_graphValues, mixedDefaults);
    EXPECT_TRUE(values.m_viewValues.empty());

    // These pointers refer to properties inside schema, which has to stay alive while they are
    // used.
    std::vector<bx::Property*> prototypes;
    for (std::uint64_t i = 0; i < schema.count(); ++i)
        prototypes.push_back(schema.getProperty(i));
    // The empty middle list leaves the graph level without values, while the other two levels take
    // the prototypes themselves.
    values.SetFormalProperties(prototypes, {}, prototypes);
    EXPECT_EQ(values.m_spaceValues, mixedDefaults);
    EXPECT_TRUE(values.m_graphValues.empty());
    EXPECT_EQ(values.m_viewProperties, prototypes);
}

TEST(PropertyDialogValues, LoadPropertiesFromTextGivesOneValuePerEntry)
{
    // The four objects tell the loader which type each entry has, and they supply the order in
    // which the text is read.
    bx::String text;
    Int integer;
    Bool flag;
    bx::Color colour;
    struct Case {
        std::string text;
        std::vector<Variant> expected;
    };
    const std::vector<bx::Property*> list = {&text, &integer, &flag, &colour};
    const std::string longText(300, 'x');
    // A leading zero means octal, so 010 gives 8, and "12abc" gives the 12 before the letters.
    // Entries missing from the text become an empty text, 0 or false. A comma within closed quotes
    // does not split, but after an unclosed quote it does, and the quote then stays in the text.
    // The 300 characters have to arrive uncut.
    const Case cases[] = {
        {"\"abc\",010,-1,White",
         {Variant::fromText(u"abc"), Variant::fromInt(8), Variant::fromBool(true), Variant::fromInt(2)}},
        {"\"a,b\",12abc",
         {Variant::fromText(u"a,b"), Variant::fromInt(12), Variant::fromBool(false), Variant::fromInt(0)}},
        {"", {Variant::fromText(u""), Variant::fromInt(0), Variant::fromBool(false), Variant::fromInt(0)}},
        {"\"unclosed,5",
         {Variant::fromText(u"\"unclosed"), Variant::fromInt(5), Variant::fromBool(false), Variant::fromInt(0)}},
        {longText + ",9,0,Gray",
         {Variant::fromText(std::u16string(300, u'x')), Variant::fromInt(9), Variant::fromBool(false),
          Variant::fromInt(1)}},
    };
    for (const Case& c : cases) {
        PropertyDialogValues values;
        // The property list decides how many values there are, not the text: one integer with an
        // empty text still gives a single 0, and an empty list gives none although its text says
        // "ignored".
        LoadPropertiesFromText(values, list, c.text, {&integer}, "", {}, "ignored");
        EXPECT_EQ(values.m_spaceValues, c.expected) << c.text;
        EXPECT_EQ(values.m_graphValues, std::vector<Variant>{Variant::fromInt(0)}) << c.text;
        EXPECT_TRUE(values.m_viewValues.empty()) << c.text;
        EXPECT_EQ(values.m_spaceProperties, list);
    }
}

TEST(PropertyWriteBack, EachValueIsWrittenOnItsOwn)
{
    const bx::FormalProperties schema = mixedSchema();
    auto target = valuesOf(schema);
    // Each value differs from its default, so one that is not written shows up. The comma and
    // quotes have to arrive unchanged, although a comma separates entries in the text loader.
    const std::vector<Variant> edited = {Variant::fromText(u"a,b \"q\""), Variant::fromInt(-12), Variant::fromR8(0.125),
                                         Variant::fromBool(false), Variant::fromInt(bx::Color::White)};
    EXPECT_EQ(WritePropertyValues(edited, target.get()), "");
    EXPECT_EQ(target->get<bx::String>().value(), u"a,b \"q\"");
    EXPECT_EQ(target->get<Int>().value(), -12);
    EXPECT_EQ(target->get<Real>().value(), 0.125);
    EXPECT_FALSE(target->get<Bool>().value());
    EXPECT_EQ(target->get<bx::Color>().value(), bx::Color::White);

    bx::FormalProperties flagAndPointer;
    flagAndPointer.add(Bool(false)).add(bx::PropertyTemplate::Pointer(nullptr));
    auto other = valuesOf(flagAndPointer);
    // A pointer travels as a text of hexadecimal digits, here ending in ff for the address 0xff.
    EXPECT_EQ(WritePropertyValues({Variant::fromBool(true), Variant::fromText(u"00000000000000ff")}, other.get()), "");
    EXPECT_TRUE(other->get<Bool>().value());
    EXPECT_EQ(other->get<bx::PropertyTemplate::Pointer>().value(), reinterpret_cast<void*>(0xff));
}

TEST(PropertyWriteBack, AnErrorLeavesEveryLevelUnchanged)
{
    const bx::FormalProperties schema = mixedSchema();
    struct Case {
        const char* name;
        std::vector<Variant> view;
        const char* error;
    };
    // Index 1 is the integer. The error message counts from one, which is why it speaks of value
    // 2.
    std::vector<Variant> wrongText = mixedDefaults;
    wrongText[1] = Variant::fromText(u"abc");
    const Case cases[] = {
        {"too few values",
         {Variant::fromText(u"x")},
         "Failed to write the view-level values: 1 values for 5 properties"},
        {"a text for an integer", wrongText, "Failed to write the view-level value 2"},
    };
    for (const Case& c : cases) {
        auto space = valuesOf(schema);
        auto view = valuesOf(schema);
        PropertyDialogValues dialog;
        dialog.m_spaceValues = mixedDefaults;
        // A valid change at the space level, paired with a faulty view level. The old "name"
        // checked below shows that the space level was not written before the fault was found.
        dialog.m_spaceValues[0] = Variant::fromText(u"changed");
        dialog.m_viewValues = c.view;
        const std::string error = WriteDialogValues(dialog, space.get(), nullptr, view.get());
        // rfind with position 0 tests whether the error starts with the expected text, so details
        // may follow it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(space->get<bx::String>().value(), u"name") << c.name;
        EXPECT_EQ(view->get<Int>().value(), 7) << c.name;
    }
    auto target = valuesOf(schema);
    // The same rule holds within one level: the values up to the bad integer are fine, yet none of
    // them is written.
    EXPECT_NE(WritePropertyValues(wrongText, target.get()), "");
    EXPECT_EQ(target->get<bx::String>().value(), u"name");
    // No values for a null target count as success, which lets a level that is not in use pass
    // through.
    EXPECT_EQ(WritePropertyValues({}, nullptr), "");
}

class PropertyDialogs : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
    platform::ScriptedMessageBox messages;
};

TEST_F(PropertyDialogs, GridHoldsThreeGroupsWithTheRegistryNames)
{
    const bx::FormalProperties schema = mixedSchema();
    bx::Vertex vertex(42, valuesOf(schema));
    CVertexPropertiesDlg dialog(&messages);
    // Edit mode: the dialog shows an existing element, and its id appears in the label numbered
    // 1047.
    dialog.m_bCreating = false;
    dialog.m_nId = 42;
    dialog.SetSpaceLevelProperties(vertex, nullptr);
    dialog.OnInitDialog();

    platform::PropertyGrid& grid = *dialog.m_wndPropList;
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.row(0)->name(), "Space-Level Properties");
    EXPECT_EQ(grid.row(1)->name(), "Graph-Level Properties");
    EXPECT_EQ(grid.row(2)->name(), "View-Level Properties");
    ASSERT_EQ(grid.row(0)->subRowCount(), 5);
    // The graph level has no properties here, but its group row is still present, just empty.
    EXPECT_EQ(grid.row(1)->subRowCount(), 0);
    EXPECT_EQ(grid.row(0)->subRow(0)->name(), "String");
    EXPECT_EQ(grid.row(0)->subRow(0)->description(), "Space-Level Property");
    // The options follow the colour numbers, in which Gray is 1 and White is 2.
    EXPECT_EQ(grid.row(0)->subRow(4)->options(), QStringList({"Black", "Gray", "White"}));
    EXPECT_EQ(control<QLabel>(dialog, 1047)->text(), "42");
    EXPECT_EQ(dialog.objectName(), "id318");
}

TEST_F(PropertyDialogs, VertexDialogInEditModeHidesTheCount)
{
    for (const bool creating : {false, true}) {
        CVertexPropertiesDlg dialog(&messages);
        dialog.m_bCreating = creating;
        // Set in both rounds: edit mode has to clear it again, creation has to keep it.
        dialog.m_bCreateMultiple = true;
        dialog.OnInitDialog();
        auto* multiple = control<QCheckBox>(dialog, 1050);
        auto* count = control<QLineEdit>(dialog, 1049);
        // isHidden tells whether the widget itself was hidden. isVisible would be false for every
        // control, as the dialog is never shown.
        EXPECT_EQ(multiple->isHidden(), !creating);
        EXPECT_EQ(multiple->isEnabled(), creating);
        EXPECT_EQ(count->isHidden(), !creating);
        EXPECT_EQ(dialog.m_bCreateMultiple, creating);
        if (creating) {
            EXPECT_FALSE(count->isReadOnly());
            // The box starts ticked, so this click unticks it and locks the count field.
            multiple->click();
            EXPECT_FALSE(dialog.m_bCreateMultiple);
            EXPECT_TRUE(count->isReadOnly());
        }
    }
}

TEST_F(PropertyDialogs, EdgeCheckBoxesExcludeEachOther)
{
    CEdgePropertiesDlg dialog(&messages);
    dialog.OnInitDialog();
    auto* existing = control<QCheckBox>(dialog, 1051);
    auto* multiple = control<QCheckBox>(dialog, 1057);
    auto* first = control<QLineEdit>(dialog, 1052);
    auto* count = control<QLineEdit>(dialog, 1049);
    // Neither box is ticked yet, so the fields that depend on them cannot be edited.
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_TRUE(count->isReadOnly());

    existing->click();
    EXPECT_TRUE(dialog.m_bUseExistingVertices);
    EXPECT_FALSE(multiple->isEnabled());
    EXPECT_FALSE(first->isReadOnly());
    // Unticking must enable the other box again, or the click on multiple below would do nothing,
    // as Qt ignores click() on a disabled button.
    existing->click();
    EXPECT_TRUE(multiple->isEnabled());
    EXPECT_TRUE(first->isReadOnly());

    multiple->click();
    EXPECT_TRUE(dialog.m_bCreateMultiple);
    EXPECT_FALSE(existing->isEnabled());
    EXPECT_FALSE(count->isReadOnly());
    // Both ticked by the caller: ticking one clears the other.
    CEdgePropertiesDlg both(&messages);
    // Clicks alone cannot lead here, because ticking either box disables the other; it takes a
    // caller that sets both flags.
    both.m_bUseExistingVertices = true;
    both.m_bCreateMultiple = true;
    both.OnInitDialog();
    control<QCheckBox>(both, 1051)->click();  // now off
    control<QCheckBox>(both, 1051)->click();  // on again
    EXPECT_TRUE(both.m_bUseExistingVertices);
    EXPECT_FALSE(both.m_bCreateMultiple);
    EXPECT_FALSE(control<QCheckBox>(both, 1057)->isChecked());
}

TEST_F(PropertyDialogs, EdgeDialogInEditModeShowsTheEnds)
{
    for (const bool lock : {true, false}) {
        CEdgePropertiesDlg dialog(&messages);
        dialog.m_bCreating = false;
        // Creating several makes no sense for an edge that exists, so the dialog has to drop this
        // flag.
        dialog.m_bCreateMultiple = true;
        dialog.m_bLockEnds = lock;
        dialog.m_nFirstVertexId = 4;
        dialog.m_nSecondVertexId = 9;
        dialog.OnInitDialog();
        // Set by the dialog itself and not by the test: in edit mode the edge's ends are existing
        // vertices.
        EXPECT_TRUE(dialog.m_bUseExistingVertices);
        EXPECT_FALSE(dialog.m_bCreateMultiple);
        EXPECT_TRUE(control<QLineEdit>(dialog, 1049)->isHidden());
        EXPECT_FALSE(control<QCheckBox>(dialog, 1051)->isEnabled());
        EXPECT_EQ(control<QLineEdit>(dialog, 1052)->text(), "4");
        // The lock works by disabling the field. It is not read-only in either round, so the
        // enabled state alone tells the two apart.
        EXPECT_EQ(control<QLineEdit>(dialog, 1053)->isEnabled(), !lock);
        EXPECT_FALSE(control<QLineEdit>(dialog, 1053)->isReadOnly());
    }
}

TEST_F(PropertyDialogs, CountOutsideOneToThousandIsRefusedOnOk)
{
    struct Case {
        const char* text;
        const char* message;  // null: accepted
        int count;
    };
    // Both ends of the range are accepted, and an empty field has its own message. A refused text
    // leaves m_nCount at 10, the value it had before.
    const Case cases[] = {
        {"0", "Please enter an integer between 1 and 1000.", 10},
        {"1001", "Please enter an integer between 1 and 1000.", 10},
        {"", "Please enter an integer.", 10},
        {"1", nullptr, 1},
        {"1000", nullptr, 1000},
    };
    for (const Case& c : cases) {
        CVertexPropertiesDlg vertex(&messages);
        CEdgePropertiesDlg edge(&messages);
        // Both pointers are cast to the base class because a braced list in a range-based for
        // needs one common element type.
        for (CPropertiesDlgBase* dialog :
             {static_cast<CPropertiesDlgBase*>(&vertex), static_cast<CPropertiesDlgBase*>(&edge)}) {
            // Both dialogs and all cases share the box, so it is emptied each time for the count
            // below to cover a single OK.
            messages.clear();
            dialog->m_bCreateMultiple = true;
            dialog->OnInitDialog();
            control<QLineEdit>(*dialog, 1049)->setText(c.text);
            control<QPushButton>(*dialog, 1)->click();
            EXPECT_EQ(dialog->result(), c.message ? QDialog::Rejected : QDialog::Accepted) << c.text;
            EXPECT_EQ(dialog->m_nCount, c.count) << c.text;
            ASSERT_EQ(messages.shown().size(), c.message ? 1u : 0u) << c.text;
            if (c.message) {
                EXPECT_EQ(messages.shown()[0].text, c.message);
            }
        }
    }
}

TEST_F(PropertyDialogs, ValuesSurviveARoundTripThroughTheDialog)
{
    const bx::FormalProperties schema = mixedSchema();
    bx::Vertex vertex(1, valuesOf(schema));
    const auto viewLevel = valuesOf(schema);
    CVertexPropertiesDlg dialog(&messages);
    dialog.m_bCreating = false;
    dialog.SetVertexProperties(vertex, nullptr, viewLevel.get());
    // Captures by reference, which is fine as the vertex and the view values are declared before
    // the dialog and outlive it. The graph level is null here just as in the loading call.
    dialog.m_writeBack = [&](const PropertyDialogValues& values) {
        return WriteDialogValues(values, vertex.properties(), nullptr, viewLevel.get());
    };
    // Shown and not just initialised, because an editor is opened in the grid below.
    dialog.show();
    platform::PropertyGrid& grid = *dialog.m_wndPropList;
    // This edit is complete at once, while the one that follows stays uncommitted, so one OK has
    // to save both kinds.
    grid.setValue(grid.row(0)->subRow(4), Variant::fromInt(bx::Color::White));
    // A text edit still open when OK is pressed.
    grid.edit(grid.valueIndex(grid.row(2)->subRow(0)));
    auto* editor = qobject_cast<QLineEdit*>(grid.openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("left,right"));
    control<QPushButton>(dialog, 1)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vertex.properties()->get<bx::Color>().value(), bx::Color::White);
    EXPECT_EQ(viewLevel->get<bx::String>().value(), u"left,right");
    // The row was not touched, so writing it back has to give the value it was loaded with.
    EXPECT_EQ(viewLevel->get<Int>().value(), 7);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PropertyDialogs, AWriteBackErrorIsShownAndKeepsTheDialogOpen)
{
    CEdgePropertiesDlg dialog(&messages);
    // Any text that is not empty counts as a failure. The dialog shows it unchanged and does not
    // accept.
    dialog.m_writeBack = [](const PropertyDialogValues&) { return std::string("Failed to write the values: no"); };
    dialog.OnInitDialog();
    control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Error");
    EXPECT_EQ(messages.shown()[0].text, "Failed to write the values: no");
}

}  // namespace
