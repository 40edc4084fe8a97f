#include "platform/framework/FileDialogs.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveDialogSuffix, AddedWhenTheFileNameHasNoExtension)
{
    const struct {
        const char* path;
        const char* suffix;
        const char* expected;
    } rows[] = {
        {"/d/graph.", "bxx", "/d/graph.bxx"},  {"/d/graph", "bxx", "/d/graph.bxx"},
        {"/d/copy.", "xml", "/d/copy.xml"},    {"/d.x/graph", "bxx", "/d.x/graph.bxx"},
        {"/d/graph.bx", "bxx", "/d/graph.bx"}, {"/d/out.graph", "bxx", "/d/out.graph"},
        {"/d/graph.", "", "/d/graph."},        {"relative.", "bxx", "relative.bxx"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::withDefaultSuffix(row.path, row.suffix), QString::fromLatin1(row.expected)) << row.path;
}

TEST(SaveDialogSuffix, CancelStaysCancel)
{
    platform::ScriptedFileDialogs dialogs;
    platform::ScriptedMessageBox messages;
    dialogs.pushAnswer(std::nullopt);
    platform::FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("bxx");
    EXPECT_FALSE(platform::askSavePath(dialogs, messages, request).has_value());
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
