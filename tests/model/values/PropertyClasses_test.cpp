// Named, system and text property classes: names, defaults, assign rules, creation by class name.
#include "bx/model/values/Color.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace {

using namespace bx;
using namespace bx::PropertyTemplate;

// What one property class is expected to report. The tests go through the same table, so a new row
// is checked for names, cloning and assignment at once. make gives a fresh object on every call,
// which keeps a value set by one check out of the next.
struct ClassRow {
    std::function<std::unique_ptr<Property>()> make;
    std::string className;
    std::string valueTypeName;
    std::string typeName;
    std::string defaultText;
    bool isSystem;
    std::string marker;  // a token giving a value unlike any class's default
};

// Hides the concrete class behind one function type, so that a single table can hold makers for
// all of them.
template <class T> std::function<std::unique_ptr<Property>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

// Named classes report the type that holds their value and not their own name: X and Weight both
// give the Primitive<int> text, while String, Name and Color give the plain property text.
const std::string boolType = "class bx::PropertyTemplate::Primitive<bool>";
const std::string intType = "class bx::PropertyTemplate::Primitive<int>";
const std::string realType = "class bx::PropertyTemplate::Primitive<double>";
const std::string plainType = "class bx::Property";

const std::vector<ClassRow>& classes()
{
    // Built on the first call, which comes from a running test, so the type name strings above are
    // already initialised when the rows copy them.
    static const std::vector<ClassRow> rows = {
        {maker<Bool>(), "Bool", "bool", boolType, "0", false, "1"},
        {maker<Int>(), "Int", "int", intType, "0", false, "77"},
        {maker<Real>(), "Real", "double", realType, "0", false, "2.5"},
        {maker<Pointer>(), "Pointer", "void * __ptr64", "class bx::PropertyTemplate::Primitive<void * __ptr64>",
         "0000000000000000", false, "AB"},
        {maker<Primitive<long long>>(), "Primitive(__int64)", "__int64",
         "class bx::PropertyTemplate::Primitive<__int64>", "0", false, "77"},
        {maker<Primitive<unsigned long long>>(), "Primitive(unsigned __int64)", "unsigned __int64",
         "class bx::PropertyTemplate::Primitive<unsigned __int64>", "0", false, "77"},
        {maker<Primitive<char>>(), "Primitive(char)", "char", "class bx::PropertyTemplate::Primitive<char>", "0", false,
         "77"},
        {maker<Primitive<unsigned int>>(), "Primitive(unsigned int)", "unsigned int",
         "class bx::PropertyTemplate::Primitive<unsigned int>", "0", false, "77"},
        {maker<X>(), "X", "int", intType, "50", false, "77"},
        {maker<Y>(), "Y", "int", intType, "50", false, "77"},
        {maker<Z>(), "Z", "int", intType, "0", false, "77"},
        {maker<Weight>(), "Weight", "int", intType, "1", false, "77"},
        {maker<Fading>(), "Fading", "int", intType, "0", false, "77"},
        {maker<Selected>(), "Selected", "bool", boolType, "0", false, "1"},
        {maker<Visited>(), "Visited", "bool", boolType, "0", false, "1"},
        {maker<_I1>(), "_I1", "int", intType, "0", true, "77"},
        {maker<_I2>(), "_I2", "int", intType, "0", true, "77"},
        {maker<_I3>(), "_I3", "int", intType, "0", true, "77"},
        {maker<_R1>(), "_R1", "double", realType, "0", true, "2.5"},
        {maker<_R2>(), "_R2", "double", realType, "0", true, "2.5"},
        {maker<_R3>(), "_R3", "double", realType, "0", true, "2.5"},
        {maker<_V1>(), "_V1", "bool", boolType, "0", true, "1"},
        {maker<String>(), "String", "", plainType, "", false, "marker"},
        {maker<Name>(), "Name", "", plainType, "", false, "marker"},
        {maker<Color>(), "Color", "", plainType, "Black", false, "White"},
    };
    return rows;
}

TEST(PropertyClasses, NamesDefaultsAndSystemFlag)
{
    for (const ClassRow& row : classes()) {
        SCOPED_TRACE(row.className);
        const auto property = row.make();
        EXPECT_EQ(row.className, property->className());
        EXPECT_EQ(row.valueTypeName, property->valueTypeName());
        EXPECT_EQ(row.typeName, property->typeName());
        EXPECT_EQ(row.defaultText, property->toText());
        EXPECT_EQ(row.isSystem, property->isSystem());
        // Compares addresses, not texts: two separate objects must return the very same string. A
        // name built for each object would fail here even with equal characters.
        EXPECT_EQ(&property->className(), &row.make()->className()) << "one string for the whole run";
    }
}

TEST(PropertyClasses, CloneKeepsClassAndValue)
{
    for (const ClassRow& row : classes()) {
        SCOPED_TRACE(row.className);
        auto property = row.make();
        // Gives the original a value other than its default; otherwise a clone that merely built a
        // new object would pass.
        property->parseToken(row.marker);
        const auto copy = property->clone();
        // typeid of the dereferenced pointers yields the dynamic class, so a clone of X that came
        // back as a plain Primitive<int> would be noticed.
        EXPECT_EQ(typeid(*property), typeid(*copy));
        // A pointer prints as 16 hexadecimal digits, so the token AB comes back with 14 zeros in
        // front. The other markers print as they were given.
        EXPECT_EQ(row.marker == "AB" ? "00000000000000AB" : row.marker, copy->toText());
    }
}

// Which classes each class takes values from; every other pair leaves the target unchanged.
TEST(PropertyClasses, AssignMatrix)
{
    const std::set<std::string> bools = {"Bool", "Selected", "Visited", "_V1"};
    const std::set<std::string> ints = {"Int", "X", "Y", "Z", "Weight", "Fading", "_I1", "_I2", "_I3"};
    const std::set<std::string> reals = {"Real", "_R1", "_R2", "_R3"};
    // Acceptance runs one way: Int takes the value of X, but X does not take that of Int. Visited
    // takes _V1 and not Bool. A class without an entry here takes values only from its own class.
    const std::map<std::string, std::set<std::string>> accepts = {
        {"Bool", bools},
        {"Int", ints},
        {"Real", reals},
        {"Visited", {"Visited", "_V1"}},
        {"String", {"String", "Name"}},
    };
    for (const ClassRow& target : classes()) {
        for (const ClassRow& source : classes()) {
            SCOPED_TRACE(target.className + " from " + source.className);
            auto to = target.make();
            auto from = source.make();
            from->parseToken(source.marker);
            // The unchanged text has to be remembered for each target, as defaults differ: X
            // refusing a Weight of 77 must still show 50.
            const std::string before = to->toText();
            // The target returns itself whether or not it took the value.
            EXPECT_EQ(to.get(), &to->assign(*from));
            const auto found = accepts.find(target.className);
            const bool expected = found == accepts.end() ? target.className == source.className
                                                         : found->second.count(source.className) > 0;
            EXPECT_EQ(expected ? from->toText() : before, to->toText());
        }
    }
}

// Overrides nothing but clone, so the other calls in the test below reach the base class's own
// behaviour.
class Bare : public Property {
public:
    std::unique_ptr<Property> clone() const override { return std::make_unique<Bare>(); }
};

TEST(PropertyClasses, TheBaseHasNoValue)
{
    Bare bare;
    EXPECT_EQ("Unknown property", bare.className());
    EXPECT_EQ("", bare.valueTypeName());
    EXPECT_EQ("class bx::Property", bare.typeName());
    EXPECT_FALSE(bare.isSystem());
    std::istringstream in("5,");
    bare.read(in, ',');
    EXPECT_EQ('5', in.peek()) << "the base reads nothing";
    EXPECT_EQ("", bare.toText());
    try {
        // The base raises an error here, whereas the classes in the matrix above pass over a
        // source they do not accept without one.
        bare.assign(Int(3));
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ("Unknown property", error.what());
    }
}

TEST(PropertyClasses, PrototypesHoldTheDefaults)
{
    EXPECT_EQ(50, X::staticPrototype().value());
    EXPECT_EQ(50, Y::staticPrototype().value());
    EXPECT_EQ(1, Weight::staticPrototype().value());
    EXPECT_EQ(Color::Black, Color::staticPrototype().value());
    EXPECT_EQ(u"", Name::staticPrototype().value());
    // A prototype is returned by reference, and typeid looks at the object behind it. Each class
    // listed needs a prototype of its own; Name handing out a String would fail.
    EXPECT_EQ(typeid(Name), typeid(Name::staticPrototype()));
    EXPECT_EQ(typeid(String), typeid(String::staticPrototype()));
    EXPECT_EQ(typeid(_V1), typeid(_V1::staticPrototype()));
    EXPECT_EQ(typeid(Visited), typeid(Visited::staticPrototype()));
    EXPECT_EQ(typeid(Int), typeid(Int::staticPrototype()));
}

TEST(PropertyClasses, CurrentComponentNumberIsAnI1)
{
    EXPECT_EQ(typeid(_I1), typeid(currentComponentNumber));
    EXPECT_EQ(0, currentComponentNumber.value());
}

TEST(AddByClassName, EveryNameAndThePrimitivePrefixRule)
{
    struct Row {
        std::string name;
        std::string className;  // empty: "Unknown property <name>"
        std::string text;
    };
    // Names starting with "Primitive(" are matched by their beginning only: "Primitive(charlie"
    // gives the char class, and the closing bracket may be missing. Other names must match whole,
    // with case and blanks, so "x", " X" and "X " are refused. "Primitive(" alone names no type
    // and is refused as well.
    const Row rows[] = {
        {"Int", "Int", "0"},
        {"Real", "Real", "0"},
        {"Bool", "Bool", "0"},
        {"String", "String", ""},
        {"Pointer", "Pointer", "0000000000000000"},
        {"Visited", "Visited", "0"},
        {"Color", "Color", "Black"},
        {"Name", "Name", ""},
        {"Weight", "Weight", "1"},
        {"X", "X", "50"},
        {"Y", "Y", "50"},
        {"Z", "Z", "0"},
        {"Selected", "Selected", "0"},
        {"Primitive(__int64)", "Primitive(__int64)", "0"},
        {"Primitive(unsigned __int64)", "Primitive(unsigned __int64)", "0"},
        {"_I1", "_I1", "0"},
        {"_I2", "_I2", "0"},
        {"_I3", "_I3", "0"},
        {"_R1", "_R1", "0"},
        {"_R2", "_R2", "0"},
        {"_R3", "_R3", "0"},
        {"_V1", "_V1", "0"},
        {"Fading", "Fading", "0"},
        {"Primitive(char)", "Primitive(char)", "0"},
        {"Primitive(charlie", "Primitive(char)", "0"},
        {"Primitive(unsigned int)", "Primitive(unsigned int)", "0"},
        {"Primitive(unsigned integer", "Primitive(unsigned int)", "0"},
        {"Primitive(__int64", "Primitive(__int64)", "0"},
        {"Primitive(unsigned __int64", "Primitive(unsigned __int64)", "0"},
        {"Primitive(float)", "", ""},
        {"Primitive(", "", ""},
        {"Primitive", "", ""},
        {"Length", "", ""},
        {"int", "", ""},
        {"x", "", ""},
        {" X", "", ""},
        {"X ", "", ""},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("[" + row.name + "]");
        FormalProperties schema;
        // One property is present beforehand, so a refused name must leave the count at 1 and an
        // accepted one appears at index 1, after the existing entry.
        schema.add(Int(1));
        if (row.className.empty()) {
            try {
                schema.addByClassName(row.name);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ("Unknown property " + row.name, error.what());
            }
            EXPECT_EQ(1u, schema.count());
            continue;
        }
        schema.addByClassName(row.name);
        ASSERT_EQ(2u, schema.count());
        EXPECT_EQ(row.className, schema.getProperty(1)->className());
        EXPECT_EQ(row.text, schema.getProperty(1)->toText());
    }
}

TEST(AddByClassName, AddsAClonePrototypesStayUnchanged)
{
    FormalProperties schema;
    schema.addByClassName("X");
    // The cast both proves the class of the added property and gives access to its typed setter.
    auto* added = dynamic_cast<X*>(schema.getProperty(0));
    ASSERT_NE(nullptr, added);
    EXPECT_NE(&X::staticPrototype(), added);
    // Changing the copy to 3 would show up in the prototype's 50 if the schema held the prototype
    // itself.
    added->setValue(3);
    EXPECT_EQ(50, X::staticPrototype().value());
}

// Gives the text a property writes to a stream, which the tests below compare directly or feed
// back to read.
std::string written(const Property& property)
{
    std::ostringstream out;
    property.write(out);
    return out.str();
}

TEST(StringProperty, Utf8RoundTripOutsideTheBmp)
{
    // The characters need one, two, three and four bytes in UTF-8. The fourth lies outside the
    // 16-bit range and takes two char16_t, so 7 units become 12 bytes and have to be joined into a
    // pair again on the way back.
    const std::u16string text = u"A\u00e9\u20ac\U0001D11E z";
    const std::string utf8 = "A\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e z";
    String value(text);
    EXPECT_EQ(utf8, written(value));
    std::istringstream in(utf8 + ",");
    String back;
    back.read(in, ',');
    EXPECT_EQ(text, back.value());
    EXPECT_EQ(text, fromUtf8(toUtf8(text)));
}

TEST(StringProperty, InvalidUtf8RaisesAndKeepsTheValue)
{
    // In turn a byte that never occurs in UTF-8, a sequence cut off after its first byte, an
    // encoded surrogate, and an overlong form of the slash.
    for (const std::string& token :
         {std::string("\xff"), std::string("ab\xc3"), std::string("\xed\xa0\x80"), std::string("\xc0\xaf")}) {
        String value(u"kept");
        std::istringstream in(token + ",");
        EXPECT_THROW(value.read(in, ','), std::exception);
        // The token must be converted in full before the value is replaced, or a failure would
        // leave half a text behind.
        EXPECT_EQ(u"kept", value.value());
    }
}

// A truncated or invalid sequence is reported as such, with the byte where it starts.
TEST(StringProperty, InvalidUtf8NamesTheByteWhereItStarts)
{
    // Positions count from 0 and name the first byte of the bad sequence, not the place where it
    // breaks off: "ab" and two of three bytes give 2. Enclosing quotes are not counted, so the
    // quoted row gives 1. The literal before "b" is split because b would otherwise be read as
    // another hexadecimal digit.
    const std::vector<std::pair<std::string, std::size_t>> cases = {{"\xC3", 0},
                                                                    {"ab\xC3", 2},
                                                                    {"ab\xE2\x82", 2},
                                                                    {"\"a\xF0\x9F\x98\"", 1},
                                                                    {"a\xff"
                                                                     "b",
                                                                     1},
                                                                    {"\xed\xa0\x80", 0}};
    for (const auto& [token, at] : cases) {
        String value(u"kept");
        std::istringstream in(token + ",");
        try {
            value.read(in, ',');
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(
                std::string(error.what()),
                "Failed to read a value of type 'String': its text is not valid UTF-8 at byte " + std::to_string(at));
        }
        EXPECT_EQ(u"kept", value.value());
    }
}

TEST(StringProperty, UnpairedSurrogateRaisesAndWritesNothing)
{
    // 0xD800 is the first half of a surrogate pair with no second half, so it has no UTF-8 form.
    const String value(std::u16string(u"ab") + char16_t(0xD800));
    std::ostringstream out;
    EXPECT_THROW(value.write(out), std::exception);
    // Even the valid "ab" must not reach the stream, so the whole text has to be converted before
    // anything is written.
    EXPECT_EQ("", out.str());
}

// Texts are no longer cut at 255 bytes: 1000 CJK characters are 3000 bytes of UTF-8.
TEST(StringProperty, LongTextReadsBackWhole)
{
    const std::u16string text(1000, u'\u4e2d');
    Name value(text);
    // The text after the comma shows where reading stops: the separator is taken, and what follows
    // stays in the stream.
    std::istringstream in(written(value) + ",next");
    Name back;
    back.read(in, ',');
    EXPECT_EQ(text, back.value());
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ("next", rest);

    TiXmlElement element("Name");
    // The same long text goes through the XML form as well, straight from one element and without
    // printing or parsing.
    value.writeXml(element);
    Name fromXml;
    fromXml.readXml(element);
    EXPECT_EQ(text, fromXml.value());
}

TEST(StringProperty, TextFormCaveats)
{
    // The text form does not protect a separator inside the value, so what is written here cannot
    // be read back whole.
    Name withComma(u"Smith, Anna");
    std::istringstream commaIn(written(withComma) + ",");
    Name back;
    back.read(commaIn, ',');
    EXPECT_EQ(u"Smith", back.value()) << "the reader stops at the separator";

    String quoted(u"\"quoted\"");
    std::istringstream quoteIn(written(quoted) + ",");
    String unquoted;
    unquoted.read(quoteIn, ',');
    EXPECT_EQ(u"quoted", unquoted.value()) << "enclosing quotes are removed";

    // Only a pair around the whole token is removed; quotes further inside come back unchanged.
    String inner(u"say \"hi\" now");
    std::istringstream innerIn(written(inner) + ",");
    String same;
    same.read(innerIn, ',');
    EXPECT_EQ(inner.value(), same.value());
}

TEST(ColorProperty, WordsAndIgnoredTokens)
{
    EXPECT_EQ("Black", written(Color(0)));
    EXPECT_EQ("Gray", written(Color(1)));
    EXPECT_EQ("White", written(Color(2)));
    struct Row {
        const char* token;
        int value;  // from Gray
    };
    // Only the exact words change the value. Other case, quotes, a leading blank, an empty token
    // and even the number 2, which is the value of White, are passed over without an error and
    // leave Gray.
    const Row rows[] = {
        {"Black", 0}, {"White", 2}, {"Gray", 1}, {"gray", 1}, {"\"White\"", 1}, {" White", 1}, {"", 1}, {"2", 1},
    };
    for (const Row& row : rows) {
        Color colour(Color::Gray);
        std::istringstream in(std::string(row.token) + ",");
        EXPECT_NO_THROW(colour.read(in, ','));
        EXPECT_EQ(row.value, colour.value()) << row.token;
    }
}

TEST(ColorProperty, RefusesValuesWithoutAName)
{
    Color colour(Color::White);
    // 3 and -1 lie just outside the named values 0 to 2. The setter refuses them before storing,
    // so White remains, and the constructor applies the same limit.
    EXPECT_THROW(colour.setValue(3), std::out_of_range);
    EXPECT_THROW(colour.setValue(-1), std::out_of_range);
    EXPECT_EQ(Color::White, colour.value());
    EXPECT_THROW(Color(7), std::out_of_range);
}

}  // namespace
