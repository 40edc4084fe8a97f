/*
 * Checks that the options dialog shows ten settings of CBxEditApp in four grid groups, and that
 * edits reach the application and its settings store through OK, not through Cancel or Reset. A
 * dialog test makes an application on a temporary BxEdit.ini or on an in-memory store, opens
 * COptionsDlg on it, edits rows through m_rows and clicks buttons by number: 1 for OK, 2 for
 * Cancel, 1063 for Reset. m_rows is the flat list of the setting rows in grid order, so index 4 is
 * the damping and 7 the fading switch. Outcomes are read from the application's members, the
 * settings file and the scripted message box.
 */
#include "app/dialogs/COptionsDlg.h"

#include "app/properties/CMFCPropertyGridProperty_FormattedReal.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include "tests/app/WidgetTestApp.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::oleaut::Variant;

// A store that keeps values in memory and fails every write to disk.
class FailingStore final : public platform::SettingsStore {
public:
    // Section and name are joined by '/', so "Fading" and "FadingEnabled" give the key
    // "Fading/FadingEnabled". A missing key gives nullopt, which stays distinct from a stored
    // empty text.
    std::optional<QString> value(const QString& section, const QString& name) const override
    {
        const auto found = m_values.find(section + '/' + name);
        return found == m_values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void setValue(const QString& section, const QString& name, const QString& text) override
    {
        m_values[section + '/' + name] = text;
    }
    void remove(const QString& section, const QString& name) override { m_values.erase(section + '/' + name); }
    // Setting a value succeeds in memory and the failure comes here, so the caller learns of it
    // just when it writes out, with errorText as the reason.
    bool sync() override { return false; }
    QString errorText() const override { return QStringLiteral("disk full"); }

private:
    std::map<QString, QString> m_values;
};

class OptionsDialog : public ::testing::Test {
protected:
    // Qt aborts when a widget is made without a QApplication, so this runs ahead of the test
    // bodies.
    OptionsDialog() { ensureWidgetApplication(); }

    QString settingsPath() const { return m_dir.filePath("BxEdit.ini"); }
    // A file that is absent or cannot be opened gives the same empty array as an empty file.
    QByteArray settingsText() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads through a store of its own, not the application's. An absent key gives -12345, a
    // number no test expects, so a setting that was not written cannot pass for a stored one.
    int stored(const char* section, const char* name) const
    {
        return platform::QtSettingsStore(settingsPath()).readInt(section, name, -12345);
    }

    // Without an argument the application works on the temporary file; a given store is moved in
    // and takes its place.
    std::unique_ptr<CBxEditApp> makeApp(std::unique_ptr<platform::SettingsStore> store = nullptr)
    {
        CBxEditApp::Services services;
        services.settings = store ? std::move(store) : std::make_unique<platform::QtSettingsStore>(settingsPath());
        // This box belongs to the application and is not the fixture's messages, which the tests
        // hand to the dialog and inspect.
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        return std::make_unique<CBxEditApp>(std::move(services));
    }

    static QPushButton* button(QWidget& dialog, int id)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("id%1").arg(id));
    }

    QTemporaryDir m_dir;
    platform::ScriptedMessageBox messages;
};

TEST_F(OptionsDialog, GridHoldsTheGroupsAndTenRows)
{
    auto app = makeApp();
    COptionsDlg dialog(app.get(), &messages);
    dialog.OnInitDialog();
    const platform::PropertyGrid& grid = *dialog.m_wndPropList;
    ASSERT_EQ(grid.rowCount(), 4);
    // The sizes add up to 3 + 2 + 2 + 3 = 10, the length of the value sequence below, which runs
    // through the groups in order.
    const char* groups[] = {"Hierarchical Tree Layout", "Radial Layout", "Force-Directed Layout", "Automatic Fading"};
    const int sizes[] = {3, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.row(i)->name(), groups[i]);
        EXPECT_EQ(grid.row(i)->subRowCount(), sizes[i]);
    }
    EXPECT_EQ(grid.valueSequence(),
              (std::vector<Variant>{Variant::fromI4(90), Variant::fromI4(80), Variant::fromI4(70), Variant::fromI4(70),
                                    Variant::fromR8(0.9), Variant::fromI4(65), Variant::fromI4(500),
                                    Variant::fromBool(true), Variant::fromInt(7), Variant::fromInt(100)}));
    EXPECT_EQ(dialog.m_rows[4]->displayText(), "0.90");
    EXPECT_EQ(dialog.m_rows[9]->name(), "Maximum [0:100]");
    EXPECT_EQ(dialog.m_rows[9]->description(), "Maximum");
}

TEST_F(OptionsDialog, EditsAreStoredOnOk)
{
    // damping is what the application holds after OK, dampingPercent what the file holds: 0.456
    // stays exact in memory and is stored as the whole number 46.
    struct Case {
        const char* name;
        int row;
        const char* text;
        double damping;
        int dampingPercent;
        bool fading;
    };
    const Case cases[] = {
        {"damping with a point", 4, "0.456", 0.456, 46, true},
        {"damping with a comma", 4, "0,75", 0.75, 75, true},
        {"fading off", 7, "False", 0.9, 90, false},
    };
    for (const Case& c : cases) {
        // The file of the previous case is still there, but making an application does not load
        // it; that takes ReadSettings. So the third case starts from 0.9 again although 75 was
        // stored just before.
        auto app = makeApp();
        COptionsDlg dialog(app.get(), &messages);
        dialog.OnInitDialog();
        ASSERT_TRUE(dialog.m_rows[static_cast<std::size_t>(c.row)]->setFromText(c.text)) << c.name;
        if (c.row == 4) {
            EXPECT_EQ(dialog.m_rows[4]->displayText(), c.damping == 0.456 ? "0.46" : "0.75") << c.name;
        }
        button(dialog, 1)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(app->m_dRadialDamping, c.damping) << c.name;
        EXPECT_EQ(app->m_bFadingEnabled, c.fading) << c.name;
        EXPECT_EQ(stored("RadialLayout", "Damping"), c.dampingPercent) << c.name;
        EXPECT_EQ(stored("Fading", "FadingEnabled"), c.fading ? 1 : 0) << c.name;
        // OK writes untouched settings too: no case edits the layer separation, yet its 90 is in
        // the file.
        EXPECT_EQ(stored("HierarchicalLayout", "LayerSeparation"), 90) << c.name;
        EXPECT_EQ(dialog.m_values, OptionsValues::FromApp(*app)) << c.name;
    }
}

TEST_F(OptionsDialog, RowsRefuseWhatTheSettingCannotHold)
{
    auto app = makeApp();
    COptionsDlg dialog(app.get(), &messages);
    dialog.OnInitDialog();
    struct Case {
        int row;
        const char* text;
    };
    // Row 4 refuses a second separator, whether point or comma. 2147483648 is one more than the
    // largest int, and a negative number is refused as well.
    const Case refused[] = {{4, "0.7.5"}, {4, "0,7,5"}, {4, "0.7,5"}, {0, "2147483648"}, {9, "99999999999"}, {0, "-1"}};
    for (const Case& c : refused) {
        EXPECT_FALSE(dialog.m_rows[static_cast<std::size_t>(c.row)]->setFromText(c.text)) << c.text;
    }
    // The largest int itself is accepted, so the limit is inclusive.
    EXPECT_TRUE(dialog.m_rows[0]->setFromText("2147483647"));
    EXPECT_EQ(dialog.m_rows[4]->value(), Variant::fromR8(0.9));
}

TEST_F(OptionsDialog, ResetRestoresTheValuesOfTheOpening)
{
    auto app = makeApp();
    // Set before the dialog is made, so that Reset has to return to the state at opening and not
    // to built-in defaults.
    app->m_nDepthOfField = 3;
    COptionsDlg dialog(app.get(), &messages);
    // Showing the dialog also fills it, so OnInitDialog is not called here, and the grid is
    // visible when an editor opens in it.
    dialog.show();
    const std::vector<Variant> opened = dialog.m_wndPropList->valueSequence();
    dialog.m_rows[8]->setFromText("12");
    dialog.m_rows[7]->setFromText("False");
    // An edit still open when Reset is pressed.
    platform::PropertyGrid& grid = *dialog.m_wndPropList;
    grid.edit(grid.valueIndex(dialog.m_rows[0]));
    auto* editor = qobject_cast<QLineEdit*>(grid.openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText("5");
    button(dialog, 1063)->click();
    // The sequence includes row 0, so the "5" still in the open editor must not survive either.
    EXPECT_EQ(grid.valueSequence(), opened);
    // Reset acts on the grid alone: the application keeps its 3 and no settings file appears.
    EXPECT_EQ(app->m_nDepthOfField, 3);
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(OptionsDialog, CancelChangesNothing)
{
    auto app = makeApp();
    // Creates the file first; otherwise both texts would be empty and comparing them would prove
    // nothing.
    app->SaveSettings();
    const QByteArray before = settingsText();
    const OptionsValues settings = OptionsValues::FromApp(*app);
    COptionsDlg dialog(app.get(), &messages);
    dialog.OnInitDialog();
    dialog.m_rows[4]->setFromText("0.1");
    dialog.m_rows[6]->setFromText("3");
    button(dialog, 2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(OptionsValues::FromApp(*app), settings);
    EXPECT_EQ(settingsText(), before);
}

TEST_F(OptionsDialog, AFailedWriteIsShownAndKeepsTheValues)
{
    auto app = makeApp(std::make_unique<FailingStore>());
    COptionsDlg dialog(app.get(), &messages);
    dialog.OnInitDialog();
    dialog.m_rows[6]->setFromText("42");
    button(dialog, 1)->click();
    // The edit reaches the application although the write fails, and it is not rolled back.
    EXPECT_EQ(app->m_nForceDirectedMaxIter, 42);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Error");
    EXPECT_TRUE(messages.shown()[0].text.contains("disk full"));
}

TEST(FormattedReal, FormatsRealsOnly)
{
    // Until SetFormat is called the row shows two decimals, 0.456 as "0.46", while its value keeps
    // full precision.
    CMFCPropertyGridProperty_FormattedReal row(QStringLiteral("Damping"), 0.456, QStringLiteral("Damping"));
    EXPECT_EQ(row.FormatProperty(), "0.46");
    EXPECT_EQ(row.displayText(), "0.46");
    EXPECT_EQ(row.value(), Variant::fromR8(0.456));
    row.SetFormat(QStringLiteral("%.3f"));
    EXPECT_EQ(row.FormatProperty(), "0.456");
    // The row now holds an integer, which the format for reals does not apply to, so the text is
    // empty and not "3".
    row.setValue(Variant::fromI4(3));
    EXPECT_EQ(row.FormatProperty(), "");
}

}  // namespace
