// The options dialog's OK and the settings file: a stored damping survives any number of OKs, what
// the row showed is what the next start shows, and each write is reported by its own outcome.
#include "app/dialogs/COptionsDlg.h"

#include "app/shell/CBxEditApp.h"
#include "platform/framework/PropertyGridRow.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RealFormat.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/ScriptedApp.h"
#include "tests/app/WidgetTestApp.h"
#include "tests/support/SettingsFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each start() makes a new application on the same file, so one test can play several runs of the
// editor in a row.
class OptionsOk : public ::testing::Test {
protected:
    OptionsOk() { ensureWidgetApplication(); }

    // Writes the file text directly, past the application. The damping is kept there as a whole
    // percent, 57 standing for 0.57.
    void storePercent(const QByteArray& percent) const
    {
        m_settings.write("[RadialLayout]\nDamping=" + percent + "\n");
    }
    int storedPercent() const
    {
        return platform::QtSettingsStore(m_settings.path()).readInt("RadialLayout", "Damping", -12345);
    }
    // A start of the editor: the settings as the file holds them.
    std::unique_ptr<CBxEditApp> start()
    {
        auto app = makeScriptedApp(m_settings.path());
        app->ReadSettings();
        return app;
    }
    // Graph > Options..., the damping typed when given, then OK; returns the damping row's text.
    QString pressOk(CBxEditApp& app, const char* typed = nullptr)
    {
        COptionsDlg dialog(&app, &m_messages);
        dialog.OnInitDialog();
        if (typed != nullptr) {
            EXPECT_TRUE(dialog.m_rows[4]->setFromText(typed)) << typed;
        }
        // Taken before OK, so it is the text that was on screen when the button was pressed.
        const QString shown = dialog.m_rows[4]->displayText();
        dialog.OnBnClickedOk();
        // Looks at all messages recorded so far, so a test must clear earlier ones before it calls
        // this.
        EXPECT_TRUE(m_messages.shown().empty());
        return shown;
    }

    SettingsFolder m_settings;
    platform::ScriptedMessageBox m_messages;
};

TEST_F(OptionsOk, AnOkAfterAFailedWriteIsJudgedByItsOwnWrite)
{
    m_settings.block();
    auto app = start();
    COptionsDlg failing(app.get(), &m_messages);
    failing.OnInitDialog();
    failing.m_rows[6]->setFromText("42");
    failing.OnBnClickedOk();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.startsWith("Failed to save the settings: cannot write"))
        << m_messages.shown()[0].text.toStdString();

    m_messages.clear();
    m_settings.mend();
    // The same application, and so the same store object, as in the failed attempt: an error
    // remembered from then would be reported here although this write succeeds.
    COptionsDlg mended(app.get(), &m_messages);
    mended.OnInitDialog();
    mended.m_rows[6]->setFromText("43");
    mended.OnBnClickedOk();
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(platform::QtSettingsStore(m_settings.path()).readInt("ForceDirectedLayout", "MaxIter", 0), 43);

    m_settings.block();
    // OK comes without OnInitDialog this time and still has to try the write. The box was empty
    // before, so the one message belongs to this failure.
    COptionsDlg failingAgain(app.get(), &m_messages);
    failingAgain.OnBnClickedOk();
    EXPECT_EQ(m_messages.shown().size(), 1u);
}

TEST_F(OptionsOk, AStoredPercentSurvivesPlainOks)
{
    // Many such percents have no exact binary fraction: 0.29 * 100 gives 28.999999999999996 in
    // doubles, so cutting off the decimals would turn 29 into 28.
    for (const char* percent : {"29", "57", "58", "90", "113", "114", "115", "116", "1", "100"}) {
        SCOPED_TRACE(percent);
        storePercent(percent);
        // Each run loads what the run before stored, so a loss of one percent per OK would add up
        // and show.
        for (int run = 0; run < 3; ++run) {
            auto app = start();
            pressOk(*app);
            EXPECT_EQ(storedPercent(), QByteArray(percent).toInt());
        }
    }
}

TEST_F(OptionsOk, TheNextStartShowsWhatTheRowShowed)
{
    for (const char* typed : {"0.29", "0.456", "0.455", "0,57", "1.15", "0.125", "0.994", "0.995"}) {
        SCOPED_TRACE(typed);
        // Removes the damping stored by the previous text, so that each round starts without a
        // file.
        QFile::remove(m_settings.path());
        auto first = start();
        const QString shown = pressOk(*first, typed);
        auto next = start();
        COptionsDlg dialog(next.get(), &m_messages);
        dialog.OnInitDialog();
        // For "0.456" the row shows 0.46, the file gets 46, and the next start reads 0.46 and
        // shows the same text.
        EXPECT_EQ(dialog.m_rows[4]->displayText(), shown);
    }
}

TEST(DampingPercent, NearestWholePercentOfTheExactValue)
{
    // Results beyond the range of int are held at its limits and NaN becomes 0; a plain cast of
    // such doubles to int is undefined in C++.
    const struct {
        double damping;
        int percent;
    } rows[] = {
        {0.29, 29},
        {0.57, 57},
        {0.58, 58},
        {0.9, 90},
        {1.13, 113},
        {1.16, 116},
        {0.456, 46},
        {0.455, 46},  // just above 0.455 in binary, shown as 0.46
        {0.125, 12},  // exactly halfway: to even, as shown
        {0.0049, 0},
        {-0.29, -29},
        {std::nan(""), 0},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CBxEditApp::DampingToPercent(row.damping), row.percent) << row.damping;
}

TEST(DampingPercent, EveryStoredPercentReadsBackAndEveryShownDampingIsStored)
{
    // Runs from 0.01 to 1000.00 and proves that storing a loaded damping again changes nothing.
    for (int percent = 1; percent <= 100000; ++percent)
        ASSERT_EQ(CBxEditApp::DampingToPercent(CBxEditApp::DampingFromPercent(percent)), percent);
    const QString format = QStringLiteral("%.2f");
    // Starts at 0.006, which rounds to 1 percent, so no damping in this loop is stored as 0.
    for (int thousandths = 6; thousandths <= 20000; ++thousandths) {
        const double typed = thousandths / 1000.0;
        // Includes the closest double on either side, since rounding flips there: 0.125 and the
        // double below it give 12 percent, the one above it 13.
        for (const double damping : {std::nextafter(typed, 0.0), typed, std::nextafter(typed, 100.0)}) {
            const double next = CBxEditApp::DampingFromPercent(CBxEditApp::DampingToPercent(damping));
            // Holds just when DampingToPercent rounds the same way as formatReal does with two
            // decimals, ties included.
            ASSERT_EQ(platform::formatReal(next, format), platform::formatReal(damping, format)) << damping;
        }
    }
}

}  // namespace
