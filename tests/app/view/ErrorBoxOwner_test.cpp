// Boxes without an owner of their own stand over the main window once it is shown; a file that
// cannot be read at start-up, before the window appears, gets a box without owner.
#include "tests/app/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kDamaged = "<Space><VertexFormalProperties Count=\"9\">\n";

TEST_F(EditorTest, ErrorBoxesStandOverTheShownMainWindow)
{
    ASSERT_TRUE(frame().isVisible());
    EXPECT_TRUE(host().openDocumentFile(writeFile("damaged.bxx", kDamaged)));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(messages->shown().back().owner, &frame());
}

TEST_F(EditorTest, ADamagedFileOnTheCommandLineGetsABoxWithoutOwner)
{
    app->ExitInstance();
    app.reset();
    app = makeApp();
    UseEditorClasses(*app);
    platform::CommandLineInfo line;
    line.action = Action::FileOpen;
    line.fileName = writeFile("start.bxx", kDamaged);
    ASSERT_TRUE(app->InitInstance(line));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(messages->shown().back().owner, nullptr);
    // Later boxes have the window that is now shown.
    EXPECT_TRUE(host().openDocumentFile(path("start.bxx")));
    ASSERT_EQ(errorTexts().size(), 2);
    EXPECT_EQ(messages->shown().back().owner, &frame());
}

}  // namespace
