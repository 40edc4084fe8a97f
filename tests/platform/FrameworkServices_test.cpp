/*
 * Checks small framework services without a document host: turning filter strings into Qt's form,
 * splitting template strings, registering context menus, and the scripted replacements for wizards
 * and message boxes. The tests share no state, and those that create widgets call
 * ensureWidgetApplication first. The scripted classes work as queues: answers are pushed, consumed
 * in order, and the requests are kept for inspection.
 */
#include "platform/framework/ContextMenuRegistry.h"
#include "platform/framework/DocTemplateStrings.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include "tests/app/WidgetTestApp.h"

#include <QAction>
#include <QMenu>
#include <QWizardPage>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, PairsBecomeQtFilters)
{
    struct Row {
        const char* pairs;
        const char* filter;
    };
    // Input alternates label and pattern, split by "|". The labels are kept and joined with ";;",
    // while the patterns are dropped because the labels already contain them. A label without a
    // pattern yields nothing.
    const Row rows[] = {
        {"XML Files (*.xml)|*.xml|Brellix Files (*.bx)|*.bx|", "XML Files (*.xml);;Brellix Files (*.bx)"},
        {"Brellix Files (*.bxx)|*.bxx||", "Brellix Files (*.bxx)"},
        {"", ""},
        {"Dangling (*.x)", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::filterFromPairs(row.pairs), row.filter) << row.pairs;
}

TEST(DocTemplateStrings, FieldsInOrder)
{
    const auto strings = platform::DocTemplateStrings::parse(
        "BxEdit\nUntitled\nGraph\nBrellix Files (*.bxx)\n.bxx\nBrellix.Document\nBrellix Document");
    EXPECT_EQ(strings.windowTitle, "BxEdit");
    EXPECT_EQ(strings.docName, "Untitled");
    EXPECT_EQ(strings.fileNewName, "Graph");
    EXPECT_EQ(strings.filterName, "Brellix Files (*.bxx)");
    EXPECT_EQ(strings.filterExt, ".bxx");
    EXPECT_EQ(strings.regFileTypeId, "Brellix.Document");
    EXPECT_EQ(strings.regFileTypeName, "Brellix Document");
    EXPECT_EQ(strings.defaultSuffix(), "bxx");
    EXPECT_EQ(strings.fileDialogFilter(), "Brellix Files (*.bxx);;All Files (*)");

    // Fields absent from a short string stay empty, and without a filter name the dialog filter
    // shrinks to the "All Files" entry.
    const auto shortOne = platform::DocTemplateStrings::parse("Only a title");
    EXPECT_EQ(shortOne.windowTitle, "Only a title");
    EXPECT_TRUE(shortOne.regFileTypeName.isEmpty());
    EXPECT_EQ(shortOne.fileDialogFilter(), "All Files (*)");
}

TEST(ContextMenuRegistry, MenusByIdAndNameWithCommandActions)
{
    ensureWidgetApplication();
    platform::ContextMenuRegistry registry;
    QMenu& vertex = registry.registerMenu(
        "Vertex", 316, {{32785, "Vertex Properties..."}, platform::kMenuSeparator, {32788, "Delete Vertex"}});
    registry.registerMenu("Edge", 317);
    EXPECT_EQ(registry.menu(316), &vertex);
    EXPECT_EQ(registry.menu("Vertex"), &vertex);
    EXPECT_EQ(registry.menu(318), nullptr);
    EXPECT_EQ(registry.menu("Graph"), nullptr);
    EXPECT_EQ(registry.ids(), std::vector<int>({316, 317}));
    EXPECT_EQ(vertex.objectName(), "id316");
    EXPECT_EQ(vertex.title(), "Vertex");
    const QList<QAction*> actions = vertex.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(platform::commandOf(actions[0]), 32785);
    EXPECT_EQ(actions[0]->text(), "Vertex Properties...");
    EXPECT_TRUE(actions[1]->isSeparator());
    // Zero means "no command", for a separator as for a null action, so it cannot serve as a
    // command number.
    EXPECT_EQ(platform::commandOf(actions[1]), 0);
    EXPECT_EQ(platform::commandOf(actions[2]), 32788);
    EXPECT_EQ(platform::commandOf(nullptr), 0);

    // Each call repeats just one key, first the number and then the name, so both are shown to be
    // unique on their own.
    EXPECT_THROW(registry.registerMenu("Other", 316), std::logic_error);
    EXPECT_THROW(registry.registerMenu("Vertex", 319), std::logic_error);
}

TEST(ScriptedDoubles, WizardStepsActOnTheWizard)
{
    ensureWidgetApplication();
    QWizard wizard;
    wizard.setObjectName("newSpaceWizard");
    wizard.addPage(new QWizardPage);
    wizard.addPage(new QWizardPage);
    platform::ScriptedWizardRunner runner;
    runner.push([](QWizard& shown) {
        // A wizard has no current page until it is started, so restart comes before next. The
        // pages were added as 0 and 1, and moving on from 0 gives the 1 that is tested.
        shown.restart();
        shown.next();
        return shown.currentId() == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    runner.pushResult(QDialog::Rejected);
    EXPECT_EQ(runner.run(wizard), QDialog::Accepted);
    EXPECT_EQ(runner.run(wizard), QDialog::Rejected);
    EXPECT_TRUE(runner.exhausted());
    EXPECT_THROW(runner.run(wizard), std::logic_error);
    // Three names for two queued steps: the wizard is recorded even when the queue is empty and
    // run throws.
    EXPECT_EQ(runner.asked(), std::vector<QString>({"newSpaceWizard", "newSpaceWizard", "newSpaceWizard"}));
}

TEST(ScriptedDoubles, QuestionsNeedAnswersOkBoxesDoNot)
{
    platform::ScriptedMessageBox box;
    EXPECT_EQ(box.show({nullptr, "Error", "bad", platform::MessageIcon::Warning, platform::MessageButtons::Ok}),
              platform::MessageAnswer::Ok);
    EXPECT_THROW(
        box.show({nullptr, "BxEdit", "Save?", platform::MessageIcon::Warning, platform::MessageButtons::YesNo}),
        std::logic_error);
    box.pushAnswer(platform::MessageAnswer::No);
    EXPECT_EQ(box.show({nullptr, "BxEdit", "Save?", platform::MessageIcon::Warning, platform::MessageButtons::YesNo}),
              platform::MessageAnswer::No);
    // The question that threw is counted too, because the request is recorded before an answer is
    // looked for.
    EXPECT_EQ(box.shown().size(), 3u);
}

}  // namespace
