// The Qt message box as show() would run it: its buttons and the one that Return presses.
#include "platform/framework/QtMessageBox.h"

#include "tests/app/WidgetTestApp.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

// makeBox hands over the box without showing it, so its buttons can be examined with no event loop
// waiting for a user.
TEST(QtMessageBox, ReturnPressesTheRequestedDefaultButton)
{
    // Qt requires the application object before the first widget is made, and the boxes here are
    // widgets.
    ensureWidgetApplication();
    const struct {
        const char* name;
        MessageButtons buttons;
        // The first row takes this from an untouched MessageRequest, so it also pins that struct's
        // initial value.
        MessageAnswer defaultButton;
        QMessageBox::StandardButton expected;
    } cases[] = {
        {"a question, as made", MessageButtons::YesNo, platform::MessageRequest{}.defaultButton, QMessageBox::Yes},
        {"a question whose default is No", MessageButtons::YesNo, MessageAnswer::No, QMessageBox::No},
        {"three answers, No", MessageButtons::YesNoCancel, MessageAnswer::No, QMessageBox::No},
        {"three answers, Cancel", MessageButtons::YesNoCancel, MessageAnswer::Cancel, QMessageBox::Cancel},
    };
    platform::QtMessageBox messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MessageRequest request{nullptr, QStringLiteral("Caption"), QStringLiteral("Text")};
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        const auto box = messages.makeBox(request);
        // button() gives null for a button the box lacks. Without this stop, a box with neither
        // the expected button nor a default would pass the next check, null equal to null.
        ASSERT_NE(box->button(c.expected), nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(c.expected));
        EXPECT_EQ(box->text(), QStringLiteral("Text"));
    }
    // A box with OK alone has nothing else to press, whatever the request's default says.
    platform::MessageRequest ok{nullptr, QStringLiteral("Caption"), QStringLiteral("Text")};
    // No is not offered here, so it must neither add a second button nor displace OK.
    ok.defaultButton = MessageAnswer::No;
    const auto box = messages.makeBox(ok);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
}

}  // namespace
