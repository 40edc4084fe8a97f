// Schemas (FormalProperties) and value sets (ActualProperties): lookups, text and XML forms.
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/Color.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/String.h"
#include "bx/model/files/XmlSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace {

using namespace bx;
using namespace bx::PropertyTemplate;

// Reduces a schema to its class names in position order, so that one vector comparison checks
// count, order and classes at once. The values held by the properties are not compared. Value sets
// are passed to it as well.
std::vector<std::string> classNames(const FormalProperties& schema)
{
    std::vector<std::string> names;
    for (std::uint64_t i = 0; i < schema.count(); ++i)
        names.push_back(schema.getProperty(i)->className());
    return names;
}

// The list separator is state shared by the writers and readers, so a test that changes it must
// put it back. Doing so in the destructor also covers a test that leaves early through an ASSERT
// or an exception.
class SeparatorGuard {
public:
    // saved_ is initialised before the body runs, so it holds the separator that was in force
    // before the change.
    explicit SeparatorGuard(char separator) : saved_(listSeparator()) { setListSeparator(separator); }
    ~SeparatorGuard() { setListSeparator(saved_); }

private:
    char saved_;
};

// Builds a new schema on each call. Tests rely on the positions, Name at 0 and X at 1, and on a
// default X holding 50.
FormalProperties nameAndX()
{
    FormalProperties schema;
    schema.add(Name()).add(X());
    return schema;
}

// The text form is the count, then each class name in double quotes, each item followed by the
// separator, and a closing "#" without a line break. An empty schema is therefore "0,#".
TEST(SchemaText, Writes)
{
    std::ostringstream empty;
    FormalProperties().writeText(empty);
    EXPECT_EQ("0,#", empty.str());

    std::ostringstream two;
    // The writer returns the stream it was given, not a copy, so that calls can be chained; the
    // addresses are compared to show this.
    EXPECT_EQ(&two, &nameAndX().writeText(two));
    EXPECT_EQ("2,\"Name\",\"X\",#", two.str());

    // The separator is looked up when writing, so the same schema comes out with semicolons from
    // here to the end of the test. The expectations above need the comma.
    SeparatorGuard semicolon(';');
    std::ostringstream other;
    nameAndX().writeText(other);
    EXPECT_EQ("2;\"Name\";\"X\";#", other.str());
}

// Each row gives an input, the names the schema holds afterwards and the expected message. Names
// are checked after failures too, because properties read before the error stay in the schema.
TEST(SchemaText, ReadTable)
{
    struct Row {
        std::string input;
        std::vector<std::string> names;  // appended, also after an error
        std::string error;               // empty: no error
    };
    const std::string hashError = "Failed to read \"#\" from input stream";
    const std::string countError = "Failed to read formal properties count";
    // The reader is lenient about names and strict about the count and the end. The opening quote
    // may be any character and text after the closing quote is dropped, but "1 " or a quoted count
    // fails. With count 2 and one name, "#" is taken for the second opening quote and the rest, a
    // line break, becomes the unknown name. 18446744073709551615 is the largest 64-bit count and
    // fails just at that missing name; one more no longer fits and is a count error.
    const std::vector<Row> rows = {
        {"0,#\n", {}, ""},
        {"1,\"X\",#\n", {"X"}, ""},
        {"1,'X\",#\n", {"X"}, ""},
        {"2,\"Name\",\"_V1\",#", {"Name", "_V1"}, ""},
        {"1,\"X\",#\r\n", {"X"}, ""},
        {"1,\"X\"junk,#\n", {"X"}, ""},
        {"1,\"Primitive(unsigned int)\",#\n", {"Primitive(unsigned int)"}, ""},
        {"1,\"X\",\n", {"X"}, hashError},
        {"1,\"X\",#junk\n", {"X"}, hashError},
        {"1,\"X\"\n", {"X"}, hashError},
        {"0,\n", {}, hashError},
        {"1,\"Length\",#\n", {}, "Unknown property Length"},
        {"2,\"X\",\"Length\",#\n", {"X"}, "Unknown property Length"},
        {"2,\"X\",#\n", {"X"}, "Unknown property \n"},
        {"18446744073709551615,\"X\",#\n", {"X"}, "Unknown property \n"},
        {"abc,#\n", {}, countError},
        {",#\n", {}, countError},
        {"\"1\",\"X\",#\n", {}, countError},
        {"1 ,\"X\",#\n", {}, countError},
        {"18446744073709551616,#\n", {}, countError},
        {"", {}, countError},
        // A class name from the file is quoted in part only.
        {"1,\"" + std::string(1 << 20, 'L') + "\",#\n", {}, "Unknown property " + std::string(200, 'L') + "\u2026"},
    };
    for (const Row& row : rows) {
        // The trace is cut to 80 characters because one row holds a name of 1 << 20 letters.
        SCOPED_TRACE(row.input.substr(0, 80));
        FormalProperties schema;
        std::istringstream in(row.input);
        if (row.error.empty()) {
            EXPECT_NO_THROW(schema.readText(in));
        } else {
            try {
                schema.readText(in);
                // Reached when nothing was thrown. It records a failure and carries on, so the
                // names below and the remaining rows are still checked.
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(row.error, error.what());
            }
        }
        // Runs for good and bad rows alike: for "2,\"X\",\"Length\",#" the X added before the
        // unknown name must still be there.
        EXPECT_EQ(row.names, classNames(schema));
    }
}

// Reading adds behind what the schema already holds instead of replacing it, and it takes the line
// break after "#", so the next reader starts on a new line.
TEST(SchemaText, ReadAppendsAndConsumesTheLine)
{
    FormalProperties schema;
    schema.add(Y());
    std::istringstream in("1,\"X\",#\nnext line\n");
    schema.readText(in);
    EXPECT_EQ((std::vector<std::string>{"Y", "X"}), classNames(schema));
    // The text form carries class names without values, so an X that was read has the default 50.
    EXPECT_EQ(50, dynamic_cast<X&>(*schema.getProperty(1)).value());
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ("next line", rest);
}

TEST(SchemaText, RoundTripsWithEitherSeparator)
{
    for (char separator : {',', ';'}) {
        // Covers both writing and reading, since the reader must split at the separator the writer
        // used. The guard ends with each pass, before the next one saves the current separator.
        SeparatorGuard guard(separator);
        FormalProperties schema;
        for (const char* name : {"Int", "Real", "Bool", "String", "Pointer", "Visited", "Color", "Name",
                                 "Primitive(__int64)", "Primitive(char)", "_V1", "Fading"})
            schema.addByClassName(name);
        std::stringstream file;
        schema.writeText(file);
        // writeText ends at "#", so the line break that ends the line in a file is added here.
        file << '\n';
        FormalProperties back;
        back.readText(file);
        EXPECT_EQ(classNames(schema), classNames(back));
    }
}

FormalProperties readXmlSchema(const std::string& xml)
{
    // Must come before Parse, because TinyXML settles the treatment of white space while parsing.
    ensureXmlWhiteSpaceKept();
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // ASSERT macros return without a value and cannot be used in a function that returns a schema,
    // hence the EXPECT.
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    FormalProperties schema;
    schema.readXml(*document.RootElement());
    return schema;
}

// The XML counterpart of the text table: the Count attribute decides how many child elements are
// read, and children read before an error are kept.
TEST(SchemaXml, ReadTable)
{
    struct Row {
        std::string xml;
        std::vector<std::string> names;
        std::string error;
    };
    const std::string childError = "Error reading formal properties";
    // Count is read like a number at the start of a text: "2abc" gives 2 and " 1" gives 1, while
    // "abc", a negative number, a missing attribute or one spelled "count" reads no children.
    // Children beyond the count are ignored, and so are comments, text between elements and text
    // inside them. A count above the number of children fails once they run out, so "3" with two
    // children leaves both in the schema.
    const std::vector<Row> rows = {
        {"<S><X/></S>", {}, ""},
        {"<S Count=\"0\"><X/></S>", {}, ""},
        {"<S Count=\"-2\"><X/></S>", {}, ""},
        {"<S Count=\"abc\"><X/></S>", {}, ""},
        {"<S count=\"1\"><X/></S>", {}, ""},
        {"<S Count=\"2\"><Name/><X/></S>", {"Name", "X"}, ""},
        {"<S Count=\"2abc\"><Name/><X/></S>", {"Name", "X"}, ""},
        {"<S Count=\" 1\"><Name/><X/></S>", {"Name"}, ""},
        {"<S Count=\"1\"><Name>ignored</Name><X/></S>", {"Name"}, ""},
        {"<S Count=\"2\">\n  <!-- note -->\n  <Name/>\n  text\n  <X/>\n</S>", {"Name", "X"}, ""},
        {"<S Count=\"3\"><Name/><X/></S>", {"Name", "X"}, childError},
        {"<S Count=\"99999999999\"><X/></S>", {"X"}, childError},
        {"<S Count=\"1\">only text</S>", {}, childError},
        {"<S Count=\"2\"><X/><Length/></S>", {"X"}, "Unknown property Length"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        ensureXmlWhiteSpaceKept();
        TiXmlDocument document;
        document.Parse(row.xml.c_str());
        // Stops the whole test when a row is not well-formed XML, since RootElement() could then
        // be null.
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        FormalProperties schema;
        if (row.error.empty()) {
            EXPECT_NO_THROW(schema.readXml(*document.RootElement()));
        } else {
            try {
                schema.readXml(*document.RootElement());
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(row.error, error.what());
            }
        }
        EXPECT_EQ(row.names, classNames(schema));
    }
}

std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so that the expected strings can be
    // written on one line.
    printer.SetStreamPrinting();
    element.Accept(&printer);
    // Returned by value, because Str() refers to a buffer that goes away with the printer.
    return printer.Str();
}

TEST(SchemaXml, WritesAndReadsBack)
{
    TiXmlElement empty("VertexFormalProperties");
    FormalProperties().writeXml(empty);
    EXPECT_EQ("<VertexFormalProperties Count=\"0\" />", printed(empty));

    TiXmlElement element("VertexFormalProperties");
    nameAndX().writeXml(element);
    EXPECT_EQ("<VertexFormalProperties Count=\"2\"><Name /><X /></VertexFormalProperties>", printed(element));

    TiXmlDocument document;
    // LinkEndChild takes ownership and the document deletes its children, so it gets a heap copy
    // and not the local element.
    document.LinkEndChild(element.Clone());
    // Without stream printing the output is indented, so reading it back also shows that white
    // space between the children does no harm.
    TiXmlPrinter pretty;
    document.Accept(&pretty);
    EXPECT_EQ((std::vector<std::string>{"Name", "X"}), classNames(readXmlSchema(pretty.Str())));
}

TEST(SchemaLookup, ByPositionAndExactClass)
{
    FormalProperties schema;
    // Positions: _V1 at 0, X(3) at 1, X(4) at 2 and Int at 3. Two X with different values show
    // which of them a lookup finds.
    schema.add(_V1()).add(X(3)).add(X(4)).add(Int());
    EXPECT_EQ(4u, schema.count());
    // The argument serves as a class and its value plays no part: a default X holds 50 and still
    // finds X(3), the first of the two.
    EXPECT_EQ(1u, schema.indexOf(X()));
    EXPECT_EQ(3u, schema.indexOf(Int()));
    // A miss is reported as the count, here 4, which is one past the last position; find gives a
    // null pointer instead.
    EXPECT_EQ(4u, schema.indexOf(Visited())) << "a _V1 is not a Visited";
    EXPECT_EQ(0u, schema.indexOf(_V1::staticPrototype()));
    EXPECT_EQ(schema.getProperty(1), schema.find<X>());
    EXPECT_EQ(nullptr, schema.find<Visited>());
    // Position 4 is the first invalid one with four properties. Access by position raises an error
    // where the lookups above return a marker.
    try {
        schema.getProperty(4);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ("Property does not exist", error.what());
    }
    schema.clear();
    EXPECT_TRUE(schema.empty());
}

// Changing the copy's X to 9 must leave the original at 50, and the two schemas must hold
// different objects at the same position.
TEST(SchemaCopy, IsDeep)
{
    FormalProperties schema = nameAndX();
    FormalProperties copy(schema);
    dynamic_cast<X&>(*copy.getProperty(1)).setValue(9);
    EXPECT_EQ(50, dynamic_cast<X&>(*schema.getProperty(1)).value());
    EXPECT_NE(schema.getProperty(0), copy.getProperty(0));
}

TEST(ValueSet, ClonesTheSchemaInOrder)
{
    FormalProperties schema;
    schema.add(Name(u"Default")).add(X()).add(X(7)).add(Color(Color::Gray));
    // The value set starts with clones of the schema's properties, values included, so the
    // defaults given to the schema become its starting values.
    ActualProperties values(schema);
    EXPECT_EQ(classNames(schema), classNames(values));
    EXPECT_EQ(u"Default", values.get<Name>().value());
    EXPECT_EQ(50, values.get<X>().value()) << "the first of two";
    // get<X>() stops at the first X, so the second one can be reached by position alone.
    EXPECT_EQ(7, dynamic_cast<X&>(*values.getProperty(2)).value());
    values.get<X>().setValue(1);
    EXPECT_EQ(50, dynamic_cast<X&>(*schema.getProperty(1)).value()) << "values do not share the schema's objects";
    // The value set owns its clones, so emptying the schema afterwards leaves its four properties
    // in place.
    schema.clear();
    EXPECT_EQ(4u, values.count()) << "changing the schema does not change the value set";
    EXPECT_EQ(0u, ActualProperties(FormalProperties()).count());
}

TEST(ValueSet, GetRaisesForAMissingClass)
{
    FormalProperties schema;
    schema.add(_V1());
    ActualProperties values(schema);
    EXPECT_EQ(values.getProperty(0), values.get(_V1()));
    // The two lambdas have different types; the unary plus turns both into the same function
    // pointer type, so that one list can hold them. They cover the lookup by prototype and the
    // lookup by template argument.
    for (auto get :
         {+[](const ActualProperties& v) { v.get(Visited()); }, +[](const ActualProperties& v) { v.get<Visited>(); }}) {
        try {
            get(values);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("Property does not exist", error.what());
        }
    }
}

TEST(ValueSet, CopyAndAssignValues)
{
    ActualProperties values(nameAndX());
    values.get<Name>().setValue(u"Alice");
    ActualProperties copy(values);
    EXPECT_EQ(u"Alice", copy.get<Name>().value());
    copy.get<X>().setValue(9);
    EXPECT_EQ(50, values.get<X>().value());

    // Copies the values back the other way: X was 50 here and 9 in the copy, so it becomes 9.
    values.assignValues(copy);
    EXPECT_EQ(9, values.get<X>().value());

    // Has the same count and the same first class as values, but Y stands where X is expected.
    // Equal counts are not enough, and X keeps its 9 after the error.
    FormalProperties other;
    other.add(Name()).add(Y());
    ActualProperties mismatched(other);
    EXPECT_THROW(values.assignValues(mismatched), std::logic_error);
    EXPECT_EQ(9, values.get<X>().value());
}

TEST(ValueSetText, Writes)
{
    std::ostringstream empty;
    ActualProperties(FormalProperties()).writeText(empty);
    EXPECT_EQ("0,#", empty.str());

    ActualProperties values(nameAndX());
    values.get<Name>().setValue(u"Alice");
    std::ostringstream out;
    EXPECT_EQ(&out, &values.writeText(out));
    // Values are written without the quotes that the schema's text form puts around class names.
    EXPECT_EQ("2,Alice,50,#", out.str());

    SeparatorGuard semicolon(';');
    std::ostringstream other;
    values.writeText(other);
    EXPECT_EQ("2;Alice;50;#", other.str());
}

// What an element reader does: the count, each value with its own read, then "#".
TEST(ValueSetText, EveryClassReadsBackThroughTheTextForm)
{
    // The order of this list must match the tokens below, which are assigned by position.
    FormalProperties schema;
    for (const char* name : {"Int",
                             "Real",
                             "Bool",
                             "String",
                             "Pointer",
                             "Visited",
                             "Color",
                             "Name",
                             "Weight",
                             "X",
                             "Y",
                             "Z",
                             "Selected",
                             "Primitive(__int64)",
                             "Primitive(unsigned __int64)",
                             "_I1",
                             "_I2",
                             "_I3",
                             "_R1",
                             "_R2",
                             "_R3",
                             "_V1",
                             "Fading",
                             "Primitive(char)",
                             "Primitive(unsigned int)"})
        schema.addByClassName(name);
    ActualProperties values(schema);
    // One token for each class above. Some need the full range of their class: -9000000000 and
    // 9000000000 do not fit 32 bits, 4000000000 does not fit a signed 32-bit integer, and the
    // String token holds a character outside ASCII as UTF-8 bytes.
    const char* tokens[] = {
        "-5", "0.1", "1",           "text \xe2\x82\xac", "ABCDEF", "1",  "White", "N",      "3",   "-1",    "2",
        "4",  "1",   "-9000000000", "9000000000",        "11",     "12", "13",    "1e-300", "2.5", "-0.75", "1",
        "99", "-7",  "4000000000"};
    for (std::uint64_t i = 0; i < values.count(); ++i)
        values.getProperty(i)->parseToken(tokens[i]);

    std::stringstream file;
    values.writeText(file);
    // Starts from the schema's defaults, so values can match below just by being read from the
    // text.
    ActualProperties back(schema);
    const char separator = listSeparator();
    // Reading the count also takes its separator and leaves the stream at the first value. If this
    // failed, the reads below would be out of step, so the test stops.
    ASSERT_EQ(values.count(), readValue<unsigned long long>(file, separator));
    for (std::uint64_t i = 0; i < back.count(); ++i)
        back.getProperty(i)->read(file, separator);
    std::string end;
    std::getline(file, end);
    // Nothing but "#" may be left, which shows that each read took its value and one separator, no
    // less and no more.
    EXPECT_EQ("#", end);
    for (std::uint64_t i = 0; i < back.count(); ++i)
        EXPECT_EQ(values.getProperty(i)->toText(), back.getProperty(i)->toText()) << schema.getProperty(i)->className();
}

TEST(ValueSetXml, WritesAndReadsBack)
{
    TiXmlElement empty("Vertex");
    ActualProperties(FormalProperties()).writeXml(empty);
    EXPECT_EQ("<Vertex PropertyCount=\"0\" />", printed(empty));

    ActualProperties values(nameAndX());
    // Two blanks in a row and the characters < & > test the keeping of white space and the
    // escaping at once.
    values.get<Name>().setValue(u"Alice  <&> Smith");
    TiXmlElement element("Vertex");
    values.writeXml(element);
    EXPECT_EQ("<Vertex PropertyCount=\"2\"><Name>Alice  &lt;&amp;&gt; Smith</Name><X>50</X></Vertex>",
              printed(element));

    ensureXmlWhiteSpaceKept();
    TiXmlDocument document;
    document.LinkEndChild(element.Clone());
    TiXmlPrinter printer;
    document.Accept(&printer);
    // The printed text is parsed again instead of reading the element in memory, so that escaping
    // and white space go through a real round trip.
    TiXmlDocument parsed;
    parsed.Parse(printer.CStr());
    ASSERT_FALSE(parsed.Error());
    ActualProperties back(nameAndX());
    // Moves X away from its default, so that the 50 expected below must come from the XML.
    back.get<X>().setValue(0);
    const TiXmlElement* child = parsed.RootElement()->FirstChildElement();
    // Child elements and properties advance together, so the values are matched by order and not
    // by element name.
    for (std::uint64_t i = 0; i < back.count(); ++i, child = child->NextSiblingElement())
        back.getProperty(i)->readXml(*child);
    EXPECT_EQ(u"Alice  <&> Smith", back.get<Name>().value()) << "blanks are kept";
    EXPECT_EQ(50, back.get<X>().value());
}

}  // namespace
