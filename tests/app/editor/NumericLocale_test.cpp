// The program under a user's decimal-comma locale: the application object, then the QApplication,
// which takes the environment's locale, and the number readers and writers of the model and the
// dialogs afterwards. A test executable of its own: the QApplication is made here, once.
#include "app/dialogs/COptionsDlg.h"
#include "app/properties/CMFCPropertyGridProperty_FormattedReal.h"
#include "app/properties/CPropertyRegistry.h"
#include "app/properties/OleVariantConversions.h"
#include "app/shell/CBxEditApp.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/Property.h"
#include "bx/model/values/PropertyTemplate.h"
#include "platform/framework/GuardedApplication.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/support/DecimalCommaLocale.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

using platform::oleaut::Variant;

std::string written(const bx::Property& value)
{
    std::ostringstream out;
    value.write(out);
    return out.str();
}

TEST(DecimalCommaSession, NumbersAreReadAndWrittenWithADecimalPoint)
{
    DecimalCommaEnvironment session;
    if (!session.available())
        GTEST_SKIP() << "no decimal-comma locale available";
    ASSERT_EQ(std::localeconv()->decimal_point[0], '.');

    // The order of the program's start.
    QTemporaryDir folder;
    CBxEditApp::Services services;
    services.settings = std::make_unique<platform::QtSettingsStore>(folder.filePath("BxEdit.ini"));
    CBxEditApp app(std::move(services));
    static platform::ScriptedMessageBox messages;
    static int argc = 1;
    static char name[] = "numeric_locale_tests";
    static char* argv[] = {name, nullptr};
    static auto* application = new platform::GuardedApplication(argc, argv, messages);
    (void)application;
    // Qt took the session's locale; the numbers kept the C locale's.
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), session.name());
    EXPECT_EQ(std::localeconv()->decimal_point[0], '.');
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 0.5);
    EXPECT_STREQ(printed, "0.50");
    EXPECT_EQ(bx::listSeparator(), ',');

    // The model's values.
    std::unique_ptr<bx::Property> real = CPropertyRegistry::GetInstance()->GetPrototype("Real")->clone();
    real->parseToken("2.5");
    EXPECT_EQ(written(*real), "2.5");
    std::istringstream in("0.125,#");
    real->read(in, ',');
    EXPECT_DOUBLE_EQ(static_cast<bx::PropertyTemplate::Real&>(*real).value(), 0.125);
    std::ostringstream variant;
    WriteOleVariant(variant, Variant::fromR8(0.75), false);
    EXPECT_EQ(variant.str(), "0.75");
    EXPECT_DOUBLE_EQ(ParseLeadingReal("1.5e1"), 15.0);

    // The dialogs' real rows.
    COptionsDlg dialog(&app, &messages);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_rows[4]->displayText(), "0.90");
    EXPECT_TRUE(dialog.m_rows[4]->setFromText("0.35"));
    EXPECT_EQ(dialog.m_rows[4]->value(), Variant::fromR8(0.35));
    CMFCPropertyGridProperty_FormattedReal row(QStringLiteral("Real"), 12.5, QStringLiteral("Real"));
    EXPECT_EQ(row.displayText(), "12.50");
    CPropertyRegistry::DeleteInstance();
}

}  // namespace
