// Loads and saves when memory runs out: the error names the file and the memory, and the old file
// stays as it was.
#include "tests/model/files/SpaceTestSupport.h"

#include "bx/model/files/MemoryBudget.h"
#include "bx/model/values/String.h"
#include "tests/support/ChildProcess.h"

#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define BX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BX_TEST_ASAN 1
#endif
#endif

namespace {

using namespace spacetest;

constexpr std::uint64_t MB = 1024 * 1024;

void fill(Document& document, int vertices)
{
    document.vertex.add(bx::Name());
    for (int i = 0; i < vertices; ++i)
        document.space->vertexFactory.createVertex()->properties()->get<bx::Name>().setValue(std::u16string(100, u'v'));
}

struct Operation {
    const char* what;
    const char* file;
    std::function<void(bx::Space& space, const std::string& file)> run;
};

const Operation operations[] = {
    {"text save", "t.bx", [](bx::Space& space, const std::string& file) { space.saveText(file, nullptr); }},
    {"XML save", "t.bxx", [](bx::Space& space, const std::string& file) { space.saveXml(file, nullptr); }},
    {"text load", "t.bx", [](bx::Space& space, const std::string& file) { space.loadText(file, nullptr); }},
    {"XML load", "t.bxx", [](bx::Space& space, const std::string& file) { space.loadXml(file, nullptr); }},
};

// The error each operation gives for a failed allocation.
std::string notEnoughMemoryError(const Operation& operation, const std::string& file)
{
    const std::string what = operation.what;
    if (what == "XML load")
        return "Error loading xml file " + file + ". There is not enough memory";
    if (what == "text load")
        return "bx::Space error: Failed to read input file " + file + ": not enough memory";
    return "bx::Space error: Failed to save " + file + ": not enough memory";
}

class SpaceMemory : public TempFolder {
protected:
    void TearDown() override
    {
        bx::setAvailableMemoryHook({});
        TempFolder::TearDown();
    }
};

// Where a test makes an allocation fail: where the memory check asks, or while the file is written.
enum class FailingAt { MemoryCheck, Writing };

// An allocation that fails anywhere in a load or a save is the operation's error with the file's
// name, never the bare type; the old file stays and no temporary file is left.
TEST_F(SpaceMemory, AFailedAllocationIsTheOperationsErrorWithTheFilesName)
{
    struct Case {
        const Operation& operation;
        FailingAt at;
    };
    const Case cases[] = {
        {operations[0], FailingAt::Writing},     {operations[1], FailingAt::MemoryCheck},
        {operations[1], FailingAt::Writing},     {operations[2], FailingAt::MemoryCheck},
        {operations[3], FailingAt::MemoryCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation.what) + (c.at == FailingAt::Writing ? " while writing" : " at the check"));
        const std::string file = path(c.operation.file);
        Document saved;
        fill(saved, 10);
        saved.space->saveText(path("t.bx"), nullptr);
        saved.space->saveXml(path("t.bxx"), nullptr);
        const std::string previous = readFile(file);
        if (c.at == FailingAt::MemoryCheck)
            bx::setAvailableMemoryHook([]() -> std::optional<std::uint64_t> { throw std::bad_alloc(); });
        else
            bx::setFileFaultHook([](bx::FileStep step) -> int {
                if (step == bx::FileStep::Write)
                    throw std::bad_alloc();
                return 0;
            });
        Document document;
        fill(document, 3);
        EXPECT_EQ(errorOf([&] { c.operation.run(*document.space, file); }), notEnoughMemoryError(c.operation, file));
        bx::setAvailableMemoryHook({});
        bx::setFileFaultHook({});
        EXPECT_TRUE(readFile(file) == previous);
        EXPECT_EQ(entries(), 2u);
    }
}

// A real process under a small address-space limit (as ulimit -v and prlimit --as set it): a space
// too large for it is refused with the file's name and the memory, by the check before the work
// or by the failed allocation during it, and the old files stay.
TEST_F(SpaceMemory, UnderAnAddressSpaceLimitTooLargeALoadOrSaveIsRefused)
{
#ifdef BX_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer ends the process when an allocation fails";
#endif
    writeFile(path("t.bx"), "previous text");
    writeFile(path("t.bxx"), "previous XML");
    // Made apart, so that the memory they took is not free in the heap of the child below.
    const bxtest::ChildOutcome made = bxtest::runInChild([this] {
        Document big;
        fill(big, 200000);
        big.space->saveText(path("big.bx"), nullptr);
        big.space->saveXml(path("big.bxx"), nullptr);
        return std::string("made");
    }, std::chrono::seconds(120));
    ASSERT_EQ(made.said, "made");
    const bxtest::ChildOutcome child = bxtest::runInChild([this] {
        Document big;
        fill(big, 200000);
        // The XML form is written a record at a time: one record larger than the limit.
        big.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(std::u16string(8 * MB, u'w'));
        if (!bxtest::limitAddressSpace(8 * MB))
            return std::string("no limit set");
        std::string errors;
        // Without the checks' word (the memory seems plenty), each fails in its allocations.
        for (const bool checked : {true, false}) {
            bx::setAvailableMemoryHook(checked ? bx::AvailableMemoryHook()
                                               : [] { return std::optional<std::uint64_t>(UINT64_MAX); });
            for (const char* file : {"t.bx", "t.bxx"})
                errors += errorOf([&] {
                              std::string(file) == "t.bx" ? big.space->saveText(path(file), nullptr)
                                                          : big.space->saveXml(path(file), nullptr);
                          }) + "\n";
            for (const char* file : {"big.bx", "big.bxx"}) {
                Document loaded;
                errors += errorOf([&] {
                              std::string(file) == "big.bx" ? loaded.space->loadText(path(file), nullptr)
                                                            : loaded.space->loadXml(path(file), nullptr);
                          }) + "\n";
            }
        }
        return errors;
    }, std::chrono::seconds(120));
    // The child's report is its output, so it ends with status 1.
    ASSERT_TRUE(child.finished && child.signal == 0) << child;
    std::istringstream lines(child.said);
    const char* const files[] = {"t.bx", "t.bxx", "big.bx", "big.bxx"};
    for (const bool checked : {true, false})
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(operations[i].what) + (checked ? ", checked" : ", unchecked"));
            std::string error;
            std::getline(lines, error);
            const std::string file = path(files[i]);
            // The text save asks for no check: it fails in its allocations; the others are refused
            // by their check, or fail in their allocations where the check's estimate fell short.
            if (!checked || i == 0)
                EXPECT_EQ(error, notEnoughMemoryError(operations[i], file));
            else
                EXPECT_TRUE(error == notEnoughMemoryError(operations[i], file) ||
                            (error.find(file) != std::string::npos && error.find(" MB are available") != std::string::npos))
                    << error;
        }
    EXPECT_TRUE(readFile(path("t.bx")) == "previous text");
    EXPECT_TRUE(readFile(path("t.bxx")) == "previous XML");
    EXPECT_EQ(entries(), 4u);
}

// The text form goes to the file in pieces as it is formatted: a space whose text is several times
// larger than the memory left saves all the same, and reads back.
TEST_F(SpaceMemory, ATextSaveNeedsNoRoomForTheWholeText)
{
#ifdef BX_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer ends the process when an allocation fails";
#endif
    constexpr int vertices = 200000;  // about 22 MB of text
    const bxtest::ChildOutcome child = bxtest::runInChild([this] {
        Document big;
        fill(big, vertices);
        if (!bxtest::limitAddressSpace(6 * MB))
            return std::string("no limit set");
        try {
            big.space->saveText(path("big.bx"), nullptr);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string();
    }, std::chrono::seconds(120));
    EXPECT_TRUE(child.passed()) << child;
    ASSERT_GT(readFile(path("big.bx")).size(), 20 * MB);
    Document loaded;
    loaded.space->loadText(path("big.bx"), nullptr);
    EXPECT_EQ(loaded.space->vertexFactory.count(), std::uint64_t{vertices});
}

}  // namespace
