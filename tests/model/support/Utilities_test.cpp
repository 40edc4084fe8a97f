// Observers, the recursive lock, RGB colours, read errors, the list separator and XML settings.
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/Mutex.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/values/RgbColor.h"
#include "bx/model/support/Subject.h"
#include "bx/model/files/XmlSettings.h"
#include "tests/support/LockProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tinyxml.h>
#include <vector>

namespace {

using namespace bx;

// Writes its number to a log shared with the other observers, so the log shows who was called and
// in which order. The log is held by reference and must outlive the observer. onUpdate runs after
// the entry is made and lets a test change the subject in the middle of a notification.
class RecordingObserver : public Observer {
public:
    RecordingObserver(std::vector<int>& log, int id) : log_(log), id_(id) {}
    void update() override
    {
        log_.push_back(id_);
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<int>& log_;
    int id_;
};

class TestSubject : public Subject {
public:
    void notify() override { updateObservers(); }
};

TEST(Subject, AttachKeepsOrderWithoutDuplicates)
{
    std::vector<int> log;
    RecordingObserver first(log, 1);
    RecordingObserver second(log, 2);
    TestSubject subject;
    subject.attach(&second);
    subject.attach(&first);
    // Attaching a second time neither adds an entry nor moves the observer to the end: the order
    // stays 2, 1.
    subject.attach(&second);
    EXPECT_EQ(2u, subject.observers().size());
    subject.notify();
    EXPECT_EQ((std::vector<int>{2, 1}), log);

    subject.detach(&second);
    // Detaching an observer that is no longer attached changes nothing.
    subject.detach(&second);
    log.clear();
    subject.notify();
    EXPECT_EQ((std::vector<int>{1}), log);
}

TEST(Subject, ObserversMayDetachDuringANotification)
{
    std::vector<int> log;
    RecordingObserver first(log, 1);
    RecordingObserver second(log, 2);
    TestSubject subject;
    subject.attach(&first);
    subject.attach(&second);
    // The first observer removes the second while the subject is still going through its list,
    // before the second has had its turn.
    first.onUpdate = [&] { subject.detach(&second); };
    subject.notify();
    EXPECT_EQ((std::vector<int>{1}), log) << "a detached observer is not called";
}

TEST(Mutex, TheOwningThreadMayLockAgain)
{
    Mutex mutex;
    mutex.lock();
    mutex.lock();
    // Each lock needs its own unlock. With one hold left over, the other thread below would wait
    // for ever and join would not return.
    mutex.unlock();
    mutex.unlock();
    {
        ScopedLock outer(mutex);
        ScopedLock inner(mutex);
    }
    bool lockedElsewhere = false;
    std::thread other([&] {
        ScopedLock lock(mutex);
        lockedElsewhere = true;
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere) << "the lock is free again";
}

TEST(Mutex, TryLockFailsOnlyForAnotherThreadsHold)
{
    Mutex mutex;
    EXPECT_FALSE(test::heldForAnotherThread(mutex));
    ScopedLock lock(mutex);
    EXPECT_TRUE(test::heldForAnotherThread(mutex));
    ASSERT_TRUE(mutex.try_lock()) << "the holder may lock again";
    // Gives back only the hold taken by try_lock; the one of the scoped lock ends with the test.
    mutex.unlock();
}

TEST(RgbColor, ReadTable)
{
    struct Row {
        std::string input;
        RgbColor colour;  // from {1, 2, 3}, also after an error
        bool ok;
        std::string rest;  // left in the stream after success
    };
    // Each number is reduced to its low byte: 256 gives 0, 300 gives 44 and -1 gives 255. Parts
    // are stored as they are read, so "255,abc,0," fails at green with red already set to 255, and
    // the other two keep their start values.
    const Row rows[] = {
        {"255,0,128,rest", {255, 0, 128}, true, "rest"},
        {"256,300,65535,", {0, 44, 255}, true, ""},
        {"\"9\",0,0,", {1, 2, 3}, false, ""},
        {"255,abc,0,", {255, 2, 3}, false, ""},
        {"1,2,", {1, 2, 3}, false, ""},
        {"", {1, 2, 3}, false, ""},
        {"-1,0,0,", {255, 0, 0}, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        RgbColor colour{1, 2, 3};
        std::istringstream in(row.input);
        if (row.ok) {
            EXPECT_NO_THROW(readRgbColor(in, colour, ','));
            // The separator after the third number is consumed too, so the remainder starts with
            // "rest" and not with a comma.
            std::string rest;
            std::getline(in, rest);
            EXPECT_EQ(row.rest, rest);
        } else {
            try {
                readRgbColor(in, colour, ',');
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(
                    "Failed to read a value of type 'bx::RgbColor' from input stream. "
                    "Failed to read a value of type 'unsigned long long'",
                    error.what());
            }
        }
        EXPECT_EQ(row.colour, colour);
    }
}

TEST(RgbColor, WriteAndReadBack)
{
    std::ostringstream out;
    // The writer puts a separator before each number and none after the last.
    writeRgbColor(out, {255, 255, 255}, ',');
    EXPECT_EQ(",255,255,255", out.str());

    std::stringstream file;
    writeRgbColor(file, {7, 0, 200}, ';');
    // The reader wants a separator after each number and none in front, so one is added at the end
    // and the leading one is taken off.
    file << ';';
    file.get();
    RgbColor colour;
    readRgbColor(file, colour, ';');
    EXPECT_EQ((RgbColor{7, 0, 200}), colour);
}

TEST(RgbColor, ParseTable)
{
    struct Row {
        std::string text;
        RgbColor colour;
    };
    // Missing parts take the first number: "7" gives 7, 7, 7 and "1,2" gives 1, 2, 1. A part that
    // is present but has no number counts as 0, text after a number is ignored, as is a fourth
    // part, and larger numbers keep their low byte, so 300 gives 44.
    const Row rows[] = {
        {"10,20,30", {10, 20, 30}},
        {"7", {7, 7, 7}},
        {"1,2", {1, 2, 1}},
        {" 5, x,300", {5, 0, 44}},
        {"", {0, 0, 0}},
        {",,", {0, 0, 0}},
        {"1,2,3,4", {1, 2, 3}},
        {"-1,256,12abc", {255, 0, 12}},
        {"99999999999,0,0", {255, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.colour, parseRgbColor(row.text)) << row.text;
}

TEST(ReadError, NamesTheExpectedToken)
{
    try {
        throwReadError("#");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Failed to read \"#\" from input stream", error.what());
    }
    try {
        throwReadError("VertexFactory");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Failed to read \"VertexFactory\" from input stream", error.what());
    }
}

TEST(ReadError, ExpectTokenAndLine)
{
    // The first line ends in \r\n, and the carriage return does not spoil the match. The second
    // line holds the sign in quotes and is refused.
    std::istringstream good("Graph,#\r\n\"#\"\n");
    EXPECT_NO_THROW(expectToken(good, ',', "Graph"));
    EXPECT_NO_THROW(expectLine(good));
    EXPECT_THROW(expectLine(good), std::runtime_error) << "quotes are not removed";

    std::istringstream bad("Graphs,# \n");
    EXPECT_THROW(expectToken(bad, ',', "Graph"), std::runtime_error);
    EXPECT_THROW(expectLine(bad), std::runtime_error);
    std::istringstream empty("");
    EXPECT_THROW(expectLine(empty), std::runtime_error);
}

TEST(ListSeparator, CommaUnlessSet)
{
    EXPECT_EQ(',', listSeparator());
    setListSeparator(';');
    EXPECT_EQ(';', listSeparator());
    // The separator is one setting for the whole process, so the comma is put back for the tests
    // that run later.
    setListSeparator(',');
}

TEST(XmlSettings, WhiteSpaceIsKept)
{
    // TinyXML applies this global flag while it parses, so it has to be set before Parse. The
    // second call shows that repeating it does no harm.
    ensureXmlWhiteSpaceKept();
    ensureXmlWhiteSpaceKept();
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed());
    TiXmlDocument document;
    document.Parse("<Name>  two  blanks\n34</Name>");
    EXPECT_EQ("  two  blanks\n34", std::string(document.RootElement()->GetText()));
}

}  // namespace
