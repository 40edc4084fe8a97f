// The document's own rules end to end: Export failures, the shared views' caches at every change of
// content and when File > New shows the wizard.
#include "tests/app/EditorFixture.h"

#include "bx/model/files/AtomicFile.h"
#include "bx/model/files/MemoryBudget.h"
#include "bx/views/DotView.h"
#include "bx/views/StraightEdgeView.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

namespace {

// The hand-made text graph with a Name first at the view level of vertices and edges.
QByteArray namesAtTheViewLevel()
{
    QByteArray text = kTextGraph;
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"VertexViewFormalProperties,3,", "VertexViewFormalProperties,4,\"Name\","},
             {"EdgeViewFormalProperties,2,", "EdgeViewFormalProperties,3,\"Name\","},
             {"1,3,100,100,0,#", "1,4,a,100,100,0,#"},
             {"2,3,300,100,0,#", "2,4,b,300,100,0,#"},
             {"0,2,0,0,#", "0,3,e,0,0,#"}}) {
        EXPECT_TRUE(text.contains(from)) << from;
        text.replace(from, to);
    }
    return text;
}

TEST_F(EditorTest, AnExportThatCannotWriteShowsItsErrorAndChangesNothing)
{
    openHandMade("base.bxx", kXmlGraph);
    const QString base = doc().pathName();
    const QString unwritable = path("missing/folder/copy.bx");
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        messages->clear();
        doc().setModifiedFlag(modified);
        files->pushAnswer(unwritable);
        EXPECT_NO_THROW(doc().OnFileExport());
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_TRUE(errorTexts().front().contains("Failed to open output file")) << errorTexts().front().toStdString();
        EXPECT_EQ(doc().isModified(), modified);
        EXPECT_EQ(doc().pathName(), base);
        EXPECT_EQ(frame().windowTitle(), QStringLiteral("base.bxx - BxEdit"));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
        EXPECT_FALSE(QFile::exists(unwritable));
    }
}

// The shared views keep where the labels stand in the schemas; every new content starts them afresh.
TEST_F(CommandTest, EveryReplacementOfTheContentResetsTheSharedViewsCaches)
{
    const QString graph = writeFile("other.bx", kTextGraph);
    const struct {
        const char* operation;
        std::function<void()> run;
    } rows[] = {
        {"New, wizard cancelled", [this] { ASSERT_TRUE(newDefault()); }},
        {"New, wizard finished",
         [this] {
             pushFinishedWizard([](CNewSpaceWiz&) {});
             ASSERT_TRUE(host().fileNew());
         }},
        {"Open", [this, graph] { ASSERT_TRUE(host().openDocumentFile(graph)); }},
        {"Open, read error", [this] { ASSERT_TRUE(host().openDocumentFile(writeFile("bad.bx", "garbage"))); }},
        {"Import",
         [this, graph] {
             files->pushAnswer(graph);
             ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
         }},
        {"Import, read error",
         [this] {
             files->pushAnswer(writeFile("bad.bxx", "<Space>"));
             ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        doc().setModifiedFlag(false);
        openHandMade("cached.bx", namesAtTheViewLevel());  // painted: the views have found the names
        const auto* vertexView =
            dynamic_cast<const bx::DotView*>(graphView().findVertexEntry(vertexAt({100, 100})).view);
        const auto* edgeView = dynamic_cast<const bx::StraightEdgeView*>(graphView().getEdgeEntries().front().view);
        ASSERT_NE(vertexView, nullptr);
        ASSERT_NE(edgeView, nullptr);
        const bx::VertexLabelCache& vertexLabels = vertexView->labelCache();
        const bx::EdgeLabelCache& edgeLabels = edgeView->labelCache();
        ASSERT_EQ(vertexLabels.namePosition(bx::VertexLabelCache::ViewLevel), 0u);
        ASSERT_EQ(edgeLabels.namePosition(bx::EdgeLabelCache::ViewLevel), 0u);
        row.run();
        // The new content has no Name at the view level: the old position is forgotten.
        EXPECT_NE(vertexLabels.namePosition(bx::VertexLabelCache::ViewLevel), 0u);
        EXPECT_NE(edgeLabels.namePosition(bx::EdgeLabelCache::ViewLevel), 0u);
    }
}

// File > New shows the wizard except for a document's very first content; an Open attempt counts.
TEST_F(EditorTest, OpenMakesTheNextNewShowTheWizard)
{
    const QString graph = writeFile("graph.bx", kTextGraph);
    const QString damaged = writeFile("damaged.bxx", "<Space>");
    const QString other = writeFile("graph.txt", kTextGraph);
    const struct {
        const char* before;
        std::function<void(CBxEditDoc&)> run;
        bool wizardShown;
    } rows[] = {
        {"nothing", [](CBxEditDoc&) {}, false},
        {"Open", [graph](CBxEditDoc& fresh) { EXPECT_TRUE(fresh.OnOpenDocument(graph)); }, true},
        {"Open, read error", [damaged](CBxEditDoc& fresh) { EXPECT_TRUE(fresh.OnOpenDocument(damaged)); }, true},
        {"Open, another extension", [other](CBxEditDoc& fresh) { EXPECT_FALSE(fresh.OnOpenDocument(other)); }, true},
        {"New", [](CBxEditDoc& fresh) { EXPECT_TRUE(fresh.OnNewDocument()); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        CBxEditDoc fresh(*app);
        row.run(fresh);
        const std::size_t asked = wizards->asked().size();
        if (row.wizardShown)
            wizards->pushResult(QDialog::Rejected);
        ASSERT_TRUE(fresh.OnNewDocument());
        EXPECT_EQ(wizards->asked().size() - asked, row.wizardShown ? 1u : 0u);
        EXPECT_TRUE(wizards->exhausted());
        EXPECT_FALSE(fresh.isModified());
        EXPECT_EQ(fresh.m_pGraph->vertexCount(), 0u);
    }
}

// Makes the next allocations of a load or a save fail, in the file's code or around it, until
// the test ends.
class OutOfMemory {
public:
    enum Where { MemoryCheck, Writing, ContentReplacement };
    OutOfMemory(CBxEditDoc& document, Where where) : m_document(document)
    {
        switch (where) {
        case MemoryCheck:
            bx::setAvailableMemoryHook([]() -> std::optional<std::uint64_t> { throw std::bad_alloc(); });
            break;
        case Writing:
            bx::setFileFaultHook([](bx::FileStep step) -> int {
                if (step == bx::FileStep::Write)
                    throw std::bad_alloc();
                return 0;
            });
            break;
        case ContentReplacement:
            // Once: the default document that follows the failure is made as ever.
            m_document.SetContentReplacedHandler([this] {
                if (!m_failed) {
                    m_failed = true;
                    throw std::bad_alloc();
                }
            });
            break;
        }
    }
    ~OutOfMemory()
    {
        bx::setAvailableMemoryHook({});
        bx::setFileFaultHook({});
        m_document.SetContentReplacedHandler({});
    }

private:
    CBxEditDoc& m_document;
    bool m_failed = false;
};

// A load or a save that runs out of memory is the command's error with the file's name and the
// memory, never the bare type; a save leaves the old file and the document as they were, a load the
// default document.
TEST_F(EditorTest, ALoadOrSaveWithoutMemoryIsTheCommandsErrorAndLosesNothing)
{
    const QString xml = writeFile("kept.bxx", kXmlGraph);
    const QString text = writeFile("kept.bx", kTextGraph);
    struct Case {
        const char* command;
        OutOfMemory::Where where;
        QString file;
        QString error;
    };
    const Case cases[] = {
        {"save", OutOfMemory::Writing, xml, "bx::Space error: Failed to save " + xml + ": not enough memory"},
        {"save", OutOfMemory::MemoryCheck, xml, "bx::Space error: Failed to save " + xml + ": not enough memory"},
        {"save", OutOfMemory::Writing, text, "bx::Space error: Failed to save " + text + ": not enough memory"},
        {"export", OutOfMemory::Writing, xml, "bx::Space error: Failed to save " + xml + ": not enough memory"},
        {"open", OutOfMemory::MemoryCheck, xml, "Error loading xml file " + xml + ". There is not enough memory"},
        {"open", OutOfMemory::MemoryCheck, text,
         "bx::Space error: Failed to read input file " + text + ": not enough memory"},
        {"open", OutOfMemory::ContentReplacement, xml, "Cannot open " + xml + ": not enough memory"},
        {"import", OutOfMemory::ContentReplacement, text, "Cannot import " + text + ": not enough memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file.toStdString());
        const bool saving = std::string(c.command) == "save" || std::string(c.command) == "export";
        doc().setModifiedFlag(false);
        openHandMade("document.bxx", kXmlGraph);
        addVertex(10, 10);
        doc().setModifiedFlag(saving);
        const QByteArray previous = readFile(c.file);
        messages->clear();
        {
            OutOfMemory failing(doc(), c.where);
            const std::string command = c.command;
            if (command == "save") {
                EXPECT_FALSE(saveAs(c.file));
            } else if (command == "export") {
                files->pushAnswer(c.file);
                EXPECT_TRUE(host().runCommand(ID_FILE_EXPORT));
            } else if (command == "open") {
                EXPECT_TRUE(host().openDocumentFile(c.file));
            } else {
                files->pushAnswer(c.file);
                EXPECT_TRUE(host().runCommand(ID_FILE_IMPORT));
            }
        }
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_EQ(errorTexts().front().toStdString(), c.error.toStdString());
        EXPECT_EQ(readFile(c.file), previous);
        EXPECT_EQ(doc().m_pGraph->vertexCount(), saving ? 3u : 0u);
        EXPECT_EQ(doc().isModified(), saving);
        EXPECT_EQ(doc().pathName(), saving ? path("document.bxx") : QString());  // a failed read: untitled
    }
}

}  // namespace
