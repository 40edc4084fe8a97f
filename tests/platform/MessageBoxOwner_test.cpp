// The owner of a message box: the one asked for, else the main window once it is shown.
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/WidgetTestApp.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MessageBoxOwner, TheMainWindowOnceShownElseNone)
{
    ensureWidgetApplication();
    platform::ScriptedMessageBox box;
    QWidget other;
    auto main = std::make_unique<QWidget>();
    const platform::MessageRequest ownerless{nullptr, QStringLiteral("Error"), QStringLiteral("text")};
    const platform::MessageRequest owned{&other, QStringLiteral("Error"), QStringLiteral("text")};

    EXPECT_EQ(box.ownerOf(ownerless), nullptr);
    box.setMainWindow(main.get());
    // Not shown yet (a file read before the window appears).
    EXPECT_EQ(box.ownerOf(ownerless), nullptr);
    main->show();
    EXPECT_EQ(box.ownerOf(ownerless), main.get());
    EXPECT_EQ(box.ownerOf(owned), &other);
    // The box records the owner it gets.
    box.show(ownerless);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown().back().owner, main.get());
    main->hide();
    EXPECT_EQ(box.ownerOf(ownerless), nullptr);
    // A main window that is gone is no owner.
    main->show();
    main.reset();
    EXPECT_EQ(box.ownerOf(ownerless), nullptr);
}

}  // namespace
