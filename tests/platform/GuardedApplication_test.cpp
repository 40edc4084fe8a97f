/*
 * Checks that an exception thrown by guarded work ends as one message box instead of reaching the
 * caller. The first test sends Qt events through a process-wide GuardedApplication whose errors
 * land in the shared box from messages(); the others call runGuarded directly with a box of their
 * own. The shared box outlives a single test, so a test that reads it clears it first.
 */
#include "platform/framework/ErrorBarrier.h"
#include "platform/framework/GuardedApplication.h"
#include "platform/framework/ScriptedMessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

platform::ScriptedMessageBox& messages()
{
    static platform::ScriptedMessageBox box;
    return box;
}

void ensureGuardedApplication()
{
    // Qt keeps referring to argc and argv for as long as the application lives, so they are static
    // too.
    static int argc = 1;
    static char name[] = "guarded_tests";
    static char* argv[] = {name, nullptr};
    // Evaluating messages() here completes the box before the application, so at exit the
    // application is destroyed first and can still reach its box.
    static platform::GuardedApplication application(argc, argv, messages());
}

// An object whose event handler fails.
class Failing final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Failed to read a value of type 'int'");
        // An int has no what(), so the barrier has to fall back to a fixed text.
        if (event->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(event);
    }
};

TEST(GuardedApplication, EventHandlerErrorsStopAtTheBarrier)
{
    ensureGuardedApplication();
    messages().clear();
    Failing object;
    QEvent failing(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&object, &failing));
    QEvent unknown(static_cast<QEvent::Type>(QEvent::User + 1));
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&object, &unknown));
    ASSERT_EQ(messages().shown().size(), 2u);
    EXPECT_EQ(messages().shown()[0].caption, "Error");
    EXPECT_EQ(messages().shown()[0].text, "Failed to read a value of type 'int'");
    EXPECT_EQ(messages().shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(messages().shown()[1].text, "Unknown error");
}

TEST(ErrorBarrier, ReportsWhetherTheWorkFinished)
{
    platform::ScriptedMessageBox box;
    EXPECT_TRUE(platform::runGuarded(box, nullptr, [] {}));
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(platform::runGuarded(box, nullptr, [] { throw std::logic_error("Property does not exist"); }));
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, "Property does not exist");
}

// A message box whose showing raises the error again, as a repaint behind the box would.
class ReenteringBox final : public platform::MessageBox {
public:
    platform::MessageAnswer show(const platform::MessageRequest& request) override
    {
        texts.push_back(request.text);
        // If this nested error opened a box, show() would call itself without end and "again"
        // would appear in texts.
        platform::runGuarded(*this, nullptr, [] { throw std::runtime_error("again"); });
        return platform::MessageAnswer::Ok;
    }
    std::vector<QString> texts;
};

TEST(ErrorBarrier, AnErrorWhileItsBoxShowsOpensNoSecondBox)
{
    ReenteringBox box;
    EXPECT_FALSE(platform::runGuarded(box, nullptr, [] { throw std::runtime_error("first"); }));
    EXPECT_EQ(box.texts, std::vector<QString>({"first"}));
    // A later error must show again: the suppression lasts only while a box is open.
    EXPECT_FALSE(platform::runGuarded(box, nullptr, [] { throw std::runtime_error("later"); }));
    EXPECT_EQ(box.texts, std::vector<QString>({"first", "later"}));
}

}  // namespace
