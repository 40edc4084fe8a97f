// The XML form read one record at a time: the files this program writes read exactly as the
// whole-tree reader reads them, a record larger than the buffer is read whole, and every other
// layout is handed to the whole-tree reader, whose errors stand.
#include "tests/model/files/SpaceTestSupport.h"

#include "bx/model/files/MemoryBudget.h"
#include "bx/model/files/XmlRecordStream.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using namespace spacetest;

// A source that hands out `text` in pieces of at most `piece` bytes.
bx::XmlRecordStream::Source piecesOf(const std::string& text, std::size_t piece)
{
    auto at = std::make_shared<std::size_t>(0);
    return [&text, piece, at](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, piece, text.size() - *at});
        std::copy_n(text.data() + *at, n, buffer);
        *at += n;
        return n;
    };
}

// The space that the stream alone reads from `text`, or the error it raises; `batch` as for
// the stream (the largest: every record parsed in its turn).
std::string streamed(const std::string& text, std::size_t piece = 1 << 20, std::size_t batch = SIZE_MAX)
{
    Document document;
    bx::XmlRecordStream in(piecesOf(text, piece), batch);
    const std::string error = errorOf([&] { document.space->readXml(in, nullptr); });
    return error.empty() ? dump(*document.space) : "error: " + error;
}

std::string wholeTree(const std::string& text)
{
    Document document;
    const std::string error = errorOf([&] { document.space->parseXml(text, nullptr); });
    return error.empty() ? dump(*document.space) : "error: " + error;
}

const std::string outOfLayout = "error: The XML text is not laid out as this program writes it";

class XmlRecordStreamTest : public TempFolder {
protected:
    std::string handMade() const { return readFile(dataPath("space.bxx")); }
    // handMade() with the first `from` replaced by `to`.
    std::string handMadeWith(std::string_view from, std::string_view to) const
    {
        std::string changed = handMade();
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    }
};

struct ResetMemoryHook {
    ~ResetMemoryHook() { bx::setAvailableMemoryHook({}); }
};

TEST_F(XmlRecordStreamTest, ReadsTheFilesThisProgramWritesAsTheWholeTreeDoes)
{
    const std::string text = handMade();
    ASSERT_EQ(wholeTree(text), handMadeDump("Bob & Co, \"Ltd\""));
    // Pieces of every size split records, tags and CR LF pairs at every point.
    for (const std::string& variant : {text, withCrLf(text), "\xEF\xBB\xBF" + withCrLf(text)})
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096}})
            EXPECT_EQ(streamed(variant, piece), wholeTree(text)) << piece;
}

TEST_F(XmlRecordStreamTest, ARecordLargerThanTheBufferIsReadWhole)
{
    Document document;
    document.space->loadXml(dataPath("space.bxx"), nullptr);
    const std::u16string large(1 << 20, u'x');
    document.space->vertexFactory.getVertex(1)->properties()->get<bx::Name>().setValue(large + u"\u00E9");
    const std::string file = path("large.bxx");
    document.space->saveXml(file, nullptr);
    const std::string text = readFile(file);
    EXPECT_EQ(streamed(text), wholeTree(text));
    EXPECT_NE(streamed(text).find(bx::toUtf8(large)), std::string::npos);
}

// A container's start tag or a record that ends exactly where the first read ends, with the
// buffer full: nothing is read or written past the buffer (the sanitizer build watches).
TEST_F(XmlRecordStreamTest, ATagEndingAtTheBufferEndIsReadInsideIt)
{
    const std::string text = handMade();
    for (const std::string_view tag : {"<VertexFactory Count=\"5\">", "<EdgeFactory", "</VertexFactory>"}) {
        const std::size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        const std::size_t tagEnd = text.find('>', at) + 1;
        for (const std::size_t shift : {std::size_t{0}, std::size_t{1}}) {
            std::string padded = text;
            padded.insert(at, (std::size_t{1} << 20) - tagEnd - shift, ' ');
            for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{1} << 19})
                EXPECT_EQ(streamed(padded, piece), wholeTree(text)) << tag << " " << shift << " " << piece;
        }
    }
}

// Records parsed ahead on the team, in batches that end anywhere, give what they give when each
// is parsed in its turn: the same space, or the same first error in the file's order, where a
// model error comes before or after a record that the stream cannot take.
TEST_F(XmlRecordStreamTest, RecordsParsedAheadReadAsInTheirTurn)
{
    const auto with = [](std::string text, std::string_view from, std::string_view to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A value that does not read (a model error) and a repeated attribute (a TinyXML error).
    const auto badValue = [&](std::string text) { return with(text, "<Real>2</Real>", "<Real>two</Real>"); };
    const auto badTag = [&](std::string text) { return with(text, "<Name>Main</Name>", "<Name a='1' a='1'>Main</Name>"); };
    const auto earlyTag = [&](std::string text) { return with(text, "<Name>Carol</Name>", "<Name a='1' a='1'>Carol</Name>"); };
    const auto lateValue = [&](std::string text) { return with(text, "<Real>-3</Real>", "<Real>three</Real>"); };
    std::string packed = handMade();
    std::erase(packed, '\n');
    const std::string variants[] = {
        handMade(),
        withCrLf(handMade()),
        packed,                                                  // no white space between records
        handMadeWith("</Vertex>\n", "</Vertex><Vertex/>\n"),      // one record right after another
        badValue(handMade()),
        badTag(handMade()),
        badTag(badValue(handMade())),                            // the model error first
        lateValue(earlyTag(handMade())),                         // the TinyXML error first
        handMadeWith("</Vertex>", std::string("</Vertex>\0", 10)),
        handMade().substr(0, handMade().rfind("<Edge ") + 20),  // truncated inside a record
    };
    for (const std::string& variant : variants) {
        ASSERT_NE(variant, "") << "variant";
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
            const std::string inTurn = streamed(variant, piece);
            for (const std::size_t batch : {std::size_t{2}, std::size_t{64}, std::size_t{300}, std::size_t{4096}})
                EXPECT_EQ(streamed(variant, piece, batch), inTurn) << variant << " " << piece << " " << batch;
        }
    }
    // The file this program writes reads in batches as the whole tree reads it.
    EXPECT_EQ(streamed(handMade(), 1 << 20, 64), handMadeDump("Bob & Co, \"Ltd\""));
}

// What the stream does not read exactly as the whole-tree reader would, it leaves to it; the
// document's load then gives the whole-tree reader's result or error.
TEST_F(XmlRecordStreamTest, OtherLayoutsAreLeftToTheWholeTreeReader)
{
    const std::string text = handMade();
    const auto replaced = [&](std::string_view from, std::string_view to) { return handMadeWith(from, to); };
    const std::string variants[] = {
        replaced("<VertexFactory", "<!-- note --><VertexFactory"),            // a comment between sections
        replaced("<EdgeFactory", "text<EdgeFactory"),                        // text between sections
        replaced("</Space>", "</Space><Space/>"),                            // a node after the root
        replaced("<VertexFactory Count=\"5\">", "<VertexFactory Count=\"4\">"),  // fewer records than there are
        replaced("<VertexFactory Count=\"5\">", "<VertexFactory Count=\"6\">"),  // more than there are
        replaced("IsGraph=\"0\"", "IsGraph=\"0\" IsGraph=\"1\""),            // a repeated attribute
        replaced("</Vertex>", "</Vertx>"),                                   // a mismatched end tag
        replaced("Alice", "Al\xC3"),                                         // invalid UTF-8
        replaced("Alice", std::string("Al\0ce", 5)),                         // a NUL
        replaced("<?brellix version='1.0.0'?>", "<?brellix version='2.0.0'?>"),  // a model error
        text.substr(0, text.size() / 2),                                     // a truncated file
        replaced("<Space>", "<Space>" + std::string(300, '<')),                // deep nesting
    };
    for (const std::string& variant : variants) {
        EXPECT_EQ(streamed(variant).substr(0, 6), "error:") << variant;
        Document document;
        const std::string error = errorOf([&] { document.space->readXmlText(variant, nullptr); });
        EXPECT_EQ(error.empty() ? dump(*document.space) : "error: " + error, wholeTree(variant));
    }
    EXPECT_EQ(streamed(replaced("<VertexFactory", "<!-- note --><VertexFactory")), outOfLayout);
}

// The load's memory check counts what the stream needs, about the model's size; a file in
// another layout is then checked again for the whole-tree reader's text and tree.
TEST_F(XmlRecordStreamTest, ALoadNeedsMemoryForTheModelNotForATree)
{
    const ResetMemoryHook reset;
    const std::string file = path("in.bxx");
    writeFile(file, handMade());
    const std::uint64_t size = handMade().size();
    bx::setAvailableMemoryHook([&] { return std::optional<std::uint64_t>(2 * size); });
    Document document;
    EXPECT_EQ(errorOf([&] { document.space->loadXml(file, nullptr); }), "");
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob & Co, \"Ltd\""));

    writeFile(file, handMadeWith("<VertexFactory", "<!-- note --><VertexFactory"));
    Document other;
    EXPECT_NE(errorOf([&] { other.space->loadXml(file, nullptr); }).find("of memory to load"), std::string::npos);
}

// A file in this program's layout with an error of the model's readers deep inside, where the
// memory left holds what the stream builds but not a tree: the load gives that error, with the
// text it has where memory suffices for the whole-tree reader, not the tree's memory refusal.
TEST_F(XmlRecordStreamTest, AModelErrorStandsWhereTheTreeDoesNotFit)
{
    const ResetMemoryHook reset;
    const std::string file = path("in.bxx");
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"FirstVertexId=\"4\"", "FirstVertexId=\"99\""},  // an edge naming no vertex
        {"<Edge Id=\"1\" PropertyCount=\"1\">\n                    <Int>9",
         "<Edge Id=\"7\" PropertyCount=\"1\">\n                    <Int>9"},  // a member naming no edge
        {"<Graph Id=\"4\"", "<Graph Id=\"2\""},                                // a record naming no graph
        {"<Int>9</Int>", "<Int>nine</Int>"},                                  // a value that does not read
        {"<?brellix version='1.0.0'?>", "<?brellix version='2.0.0'?>"},        // another version
        {"<?xml", "<!-- note --><?xml"},                                       // no declaration first
    };
    for (const auto& [from, to] : rows) {
        const std::string text = handMadeWith(from, to);
        writeFile(file, text);
        bx::setAvailableMemoryHook({});
        Document roomy;
        const std::string expected = errorOf([&] { roomy.space->loadXml(file, nullptr); });
        ASSERT_NE(expected, "") << to;
        EXPECT_EQ(expected.find("of memory"), std::string::npos) << expected;
        bx::setAvailableMemoryHook([&] { return std::optional<std::uint64_t>(2 * text.size()); });
        Document tight;
        EXPECT_EQ(errorOf([&] { tight.space->loadXml(file, nullptr); }), expected) << to;
    }
}

}  // namespace
