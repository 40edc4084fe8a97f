/*
 * Checks how a path typed in a save dialog gets its extension, first in the two helpers and then
 * through askSavePath. A name without an extension takes the suffix of the chosen file type, or
 * the request's default when that type names none; a name that has one keeps it. The dialog and
 * the message box are scripted: an answer is queued with pushAnswer before askSavePath asks for
 * it, and shown() tells whether a message was raised.
 */
#include "platform/framework/FileDialogs.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveDialogSuffix, AddedWhenTheFileNameHasNoExtension)
{
    // Only a dot in the last path component counts, and only with text after it: /d.x/graph still
    // gets .bxx, and /d/graph. gets bxx without a second dot. An extension other than the suffix
    // stays, as in /d/graph.bx.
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

TEST(SaveDialogSuffix, AFileTypeNamesTheExtensionOfItsFirstPattern)
{
    // The patterns come from the last parentheses, so "Odd (names) (*.xml)" gives xml, or from the
    // whole text when there are none. A wildcard after the dot, or a pattern without a leading
    // star, gives no suffix.
    const struct {
        const char* filter;
        const char* suffix;
    } rows[] = {
        {"Brellix Files (*.bx)", "bx"},
        {"XML Files (*.xml *.XML)", "xml"},
        {"XML Files ( *.xml )", "xml"},
        {"All Files (*)", ""},
        {"Anything (*.*)", ""},
        {"Backups (*.b?k)", ""},
        {"Archives (*.tar.gz)", "tar.gz"},
        {"Named (graph.bx)", ""},
        {"*.bx", "bx"},
        {"", ""},
        {"Odd (names) (*.xml)", "xml"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::filterSuffix(row.filter).toStdString(), row.suffix) << row.filter;
}

// The scripted dialog answers with the file type chosen; without one it keeps the request's first.
TEST(SaveDialogSuffix, TheChosenFileTypeCompletesTheName)
{
    platform::ScriptedFileDialogs dialogs;
    platform::ScriptedMessageBox messages;
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("XML Files (*.xml);;Brellix Files (*.bx);;All Files (*)");
    // The All Files row can take xml only from here, as its own pattern names no extension.
    request.defaultSuffix = QStringLiteral("xml");
    const struct {
        const char* typed;
        const char* filter;  // empty: none chosen
        const char* expected;
    } rows[] = {
        {"/d/graph", "Brellix Files (*.bx)", "/d/graph.bx"},
        {"/d/graph.", "Brellix Files (*.bx)", "/d/graph.bx"},
        {"/d/graph", "All Files (*)", "/d/graph.xml"},
        {"/d/graph", "", "/d/graph.xml"},
        {"/d/graph.bxx", "Brellix Files (*.bx)", "/d/graph.bxx"},
    };
    for (const auto& row : rows) {
        dialogs.pushAnswer(QString::fromLatin1(row.typed), QString::fromLatin1(row.filter));
        const std::optional<QString> path = platform::askSavePath(dialogs, messages, request);
        ASSERT_TRUE(path.has_value()) << row.typed;
        EXPECT_EQ(path->toStdString(), row.expected) << row.typed << " with " << row.filter;
    }
    EXPECT_TRUE(messages.shown().empty());
    // A file type the dialog does not offer is a fault of the script.
    dialogs.pushAnswer(QStringLiteral("/d/graph"), QStringLiteral("Text Files (*.txt)"));
    // The throw has to come from askSavePath, where the request's filter is there to compare with;
    // pushAnswer stands outside the check.
    EXPECT_THROW(platform::askSavePath(dialogs, messages, request), std::logic_error);
}

TEST(SaveDialogSuffix, CancelStaysCancel)
{
    platform::ScriptedFileDialogs dialogs;
    platform::ScriptedMessageBox messages;
    dialogs.pushAnswer(std::nullopt);
    platform::FileDialogRequest request;
    // With a suffix set, a cancelled answer wrongly completed would come back as a path instead of
    // an empty optional.
    request.defaultSuffix = QStringLiteral("bxx");
    EXPECT_FALSE(platform::askSavePath(dialogs, messages, request).has_value());
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
