/*
 * Checks the helpers around TinyXML that read numbers from attributes, judge names, build elements
 * and print trees. Printed text is the common measure: small trees are compared with a literal,
 * and the streamed output with what TiXmlPrinter makes of the same document. The streaming printer
 * is driven as a visitor through Accept and has to be finished before its collected pieces are
 * compared.
 */
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/XmlStreamPrinter.h"
#include "bx/model/support/XmlTree.h"

#include <gtest/gtest.h>
#include <limits>
#include <tinyxml.h>

namespace {

struct NumberCase {
    const char* text;
    long long expected;
};

TEST(XmlNumberAttribute, ReadsAsStrtolAndSaturatesWithoutWrapping)
{
    constexpr long long max = std::numeric_limits<long long>::max();
    constexpr long long min = std::numeric_limits<long long>::min();
    // Both limits are tried exactly and one step beyond. The last number is 2^64 times 10000,
    // which would come out as 0 if the digits wrapped round.
    const NumberCase cases[] = {
        {"42", 42},
        {"  \t-17xyz", -17},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"9223372036854775807", max},
        {"9223372036854775808", max},
        {"-9223372036854775808", min},
        {"-9223372036854775809", min},
        {"99999999999999999999", max},
        {"-99999999999999999999", min},
        {"184467440737095516160000", max},
    };
    for (const NumberCase& c : cases) {
        TiXmlElement element("E");
        element.SetAttribute("N", c.text);
        EXPECT_EQ(bx::xmlNumberAttribute(element, "N"), c.expected) << c.text;
    }
    // A missing attribute reads as 0, just like one without digits.
    TiXmlElement bare("E");
    EXPECT_EQ(bx::xmlNumberAttribute(bare, "N"), 0);
}

TEST(XmlName, FollowsTheParsersRule)
{
    EXPECT_TRUE(bx::isXmlName("Weight"));
    EXPECT_TRUE(bx::isXmlName("_a-1.b:c"));
    // The bytes of a two-byte UTF-8 letter count as name characters, also at the start.
    EXPECT_TRUE(bx::isXmlName("\xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(bx::isXmlName(""));
    EXPECT_FALSE(bx::isXmlName("1st"));
    EXPECT_FALSE(bx::isXmlName("-a"));
    EXPECT_FALSE(bx::isXmlName("a b"));
    EXPECT_FALSE(bx::isXmlName("a@b"));
}

TEST(XmlTree, AppendedElementsAndTextPrintInOrder)
{
    TiXmlElement root("Root");
    // The new child is returned by reference, so the attribute lands on First and not on the root.
    bx::appendElement(root, "First").SetAttribute("A", 1);
    bx::xmltext::addTextChild(&root, "Second", "text");
    TiXmlPrinter printer;
    // Stream printing drops indentation and line breaks, which lets the result be compared as one
    // line.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    EXPECT_EQ(printer.Str(), "<Root><First A=\"1\" /><Second>text</Second></Root>");
}

// The streamed printer gives TiXmlPrinter's text byte for byte, whatever the size of its pieces.
TEST(XmlStreamPrinter, PrintsWhatTinyXmlPrintsInPiecesOfAnySize)
{
    bx::ensureXmlWhiteSpaceKept();
    // Mixes empty elements, lone text, text beside elements, CDATA and deep nesting, because
    // TiXmlPrinter breaks and indents lines differently depending on an element's children.
    const std::string source =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<?brellix version='1.0.0'?>\n"
        "<!-- notice -->\n<Space a=\"1\" b='say \"x\"'><Empty /><One>a &amp; b &lt;c&gt;</One>"
        "<Mixed>text<Inner k=\"v\">deep</Inner>tail</Mixed><Cdata><![CDATA[  ]]></Cdata>"
        "<Two><A /><B>x</B></Two><Nested><L1><L2><L3>z</L3></L2></L1></Nested></Space>\n";
    TiXmlDocument document;
    document.Parse(source.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    TiXmlPrinter reference;
    document.Accept(&reference);
    EXPECT_EQ(bx::printXmlTree(document), reference.Str());
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
        std::string text;
        std::size_t pieces = 0;
        bx::XmlStreamPrinter printer(
            [&](std::string_view piece) {
                EXPECT_FALSE(piece.empty());
                text.append(piece);
                ++pieces;
            },
            chunk);
        document.Accept(&printer);
        printer.finish();
        EXPECT_EQ(text, reference.Str()) << chunk;
        // Guards against everything arriving in one go. The 40 is slack for pieces longer than the
        // chunk: with a chunk of 1 there must be more than a 41st as many pieces as characters.
        EXPECT_GT(pieces, reference.Str().size() / (chunk + 40)) << chunk;
    }
}

}  // namespace
