// Value tokens, number parsers, text and XML forms of the Primitive classes.
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/support/Random.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/XmlTree.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

namespace {

using namespace bx;
using namespace bx::PropertyTemplate;

// One case for checkReads: the token, the value held before the read, and what must be held
// afterwards. The after column matters for failing rows too, because some classes store a partial
// or clamped number before they raise and others keep the old value.
template <class P> struct ReadRow {
    std::string token;
    typename P::ValueType before;  // value held before the read
    typename P::ValueType after;   // value held after it, success or failure
    bool ok;
};

// Reads `row.token` through P::read from a stream holding the token, a ',' and a sentinel.
template <class P> void checkReads(const std::vector<ReadRow<P>>& rows, const std::string& message)
{
    for (const auto& row : rows) {
        SCOPED_TRACE("token [" + row.token + "]");
        P property(row.before);
        // The sentinel "next" is compared at the end, for failing rows too. An error must leave
        // the stream just behind the separator, so that a caller can go on with the next value.
        std::istringstream in(row.token + ",next");
        if (row.ok) {
            EXPECT_NO_THROW(property.read(in, ','));
        } else {
            try {
                property.read(in, ',');
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                // One message serves the whole table: it names the type being read and says
                // nothing about the token or the kind of failure.
                EXPECT_EQ(message, error.what());
            }
        }
        EXPECT_EQ(row.after, property.value());
        std::string rest;
        std::getline(in, rest);
        EXPECT_EQ("next", rest) << "the separator ends the token";
    }
}

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

TEST(PrimitiveRead, Int)
{
    // On failure the value becomes whatever was parsed up to then: "12abc" stores 12 and raises,
    // "abc" stores 0, and 2147483648 is clamped to the largest int. Leading white space is
    // accepted, trailing white space is not. Quotes go only as a pair, so a lone opening quote
    // leaves no digits to parse and gives 0, while a lone closing quote still gives 5.
    checkReads<Int>(
        {
            {"5", 7, 5, true},
            {"\"5\"", 7, 5, true},
            {" 5", 7, 5, true},
            {" \t5", 7, 5, true},
            {"+5", 7, 5, true},
            {"-3", 7, -3, true},
            {"0", 7, 0, true},
            {"2147483647", 7, intMax, true},
            {"-2147483648", 7, intMin, true},
            {"\"5", 7, 0, false},
            {"5\"", 7, 5, false},
            {"5 ", 7, 5, false},
            {"12abc", 7, 12, false},
            {"", 7, 0, false},
            {"\"\"", 7, 0, false},
            {"\"", 7, 0, false},
            {"-", 7, 0, false},
            {"abc", 7, 0, false},
            {"0x10", 7, 0, false},
            {"1.5", 7, 1, false},
            {"2147483648", 7, intMax, false},
            {"-2147483649", 7, intMin, false},
            {"99999999999999999999999", 7, intMax, false},
        },
        "Failed to read a value of type 'int'");
}

TEST(PrimitiveRead, BoolKeepsItsValueOnFailure)
{
    // A bool is read as an int and any non-zero number counts as true, which is why the error
    // names 'int'. Nothing is stored on failure, unlike Int; "true" is tried from both starting
    // values to show that the old value stays, not that false is stored.
    checkReads<Bool>(
        {
            {"0", true, false, true},
            {"1", false, true, true},
            {"2", false, true, true},
            {"-1", false, true, true},
            {"\"0\"", true, false, true},
            {" 0", true, false, true},
            {"true", true, true, false},
            {"true", false, false, false},
            {"", true, true, false},
            {"1x", false, false, false},
            {"2147483648", false, false, false},
        },
        "Failed to read a value of type 'int'");
}

TEST(PrimitiveRead, Real)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Hexadecimal floating point is accepted: 0x1p3 is 1 times 2 to the power 3, so 8. The word
    // "inf" is a valid value, but 1e400 overflows, so it stores infinity and raises. In the same
    // way 1e-400 stores 0 with an error, whereas the smallest denormal reads normally.
    checkReads<Real>(
        {
            {"0.5", 7, 0.5, true},
            {"\"0.5\"", 7, 0.5, true},
            {" 2.5", 7, 2.5, true},
            {"-1e3", 7, -1000, true},
            {"1E-2", 7, 0.01, true},
            {"100", 7, 100, true},
            {"0x1p3", 7, 8, true},
            {"inf", 7, inf, true},
            {"4.9406564584124654e-324", 7, 4.9406564584124654e-324, true},
            {"2.5x", 7, 2.5, false},
            {"1.5.2", 7, 1.5, false},
            {"", 7, 0, false},
            {"abc", 7, 0, false},
            {"2.5 ", 7, 2.5, false},
            {"1e400", 7, inf, false},
            {"-1e400", 7, -inf, false},
            {"1e-400", 7, 0, false},
        },
        "Failed to read a value of type 'double'");
}

TEST(PrimitiveRead, PointerScansOneHexNumber)
{
    // The cases need 64-bit pointers, since the largest one sets all 16 hex digits.
    auto p = [](std::uintptr_t bits) { return reinterpret_cast<void*>(bits); };
    // Scanning stops at the first character that is not a hex digit and ignores the rest, so "12
    // 34" gives 0x12 and "0xzz" gives 0 without an error. What fails is a token with no leading
    // digit, a sign, or more than 64 significant bits; 20 digits with leading zeros are fine. A
    // failure keeps the old pointer.
    checkReads<Pointer>(
        {
            {"ff", p(7), p(0xFF), true},
            {"FF", p(7), p(0xFF), true},
            {"0x1Fzz", p(7), p(0x1F), true},
            {"0X1f", p(7), p(0x1F), true},
            {"  0xAB", p(7), p(0xAB), true},
            {"\"ff\"", p(7), p(0xFF), true},
            {"00000000000000FF", p(7), p(0xFF), true},
            {"FFFFFFFFFFFFFFFF", p(7), p(~std::uintptr_t{0}), true},
            {"00000000000000000001", p(7), p(1), true},
            {"0", p(7), p(0), true},
            {"0xzz", p(7), p(0), true},
            {"12 34", p(7), p(0x12), true},
            {"zz", p(7), p(7), false},
            {"", p(7), p(7), false},
            {"-1", p(7), p(7), false},
            {"10000000000000000", p(7), p(7), false},
        },
        "Failed to read a value of type 'void*'");
}

TEST(PrimitiveRead, LongLong)
{
    using P = Primitive<long long>;
    constexpr auto max = std::numeric_limits<long long>::max();
    constexpr auto min = std::numeric_limits<long long>::min();
    // Follows the rules of Int with a 64-bit range: one past either limit stores that limit and
    // raises.
    checkReads<P>(
        {
            {"9223372036854775807", 7, max, true},
            {"-9223372036854775808", 7, min, true},
            {"\"-5\"", 7, -5, true},
            {"9223372036854775808", 7, max, false},
            {"-9223372036854775809", 7, min, false},
            {"12abc", 7, 12, false},
            {"", 7, 0, false},
        },
        "Failed to read a value of type 'long long'");
}

TEST(PrimitiveRead, UnsignedLongLongNegatesModulo64Bits)
{
    using P = Primitive<unsigned long long>;
    constexpr auto max = std::numeric_limits<unsigned long long>::max();
    // A minus sign negates modulo 2 to the power 64, so -1 becomes the largest value and
    // -18446744073709551615 becomes 1. The range check applies to the digits before the negation:
    // 18446744073709551616 is too large with either sign and stores the maximum.
    checkReads<P>(
        {
            {"18446744073709551615", 7, max, true},
            {"-1", 7, max, true},
            {"-18446744073709551615", 7, 1, true},
            {"0", 7, 0, true},
            {"18446744073709551616", 7, max, false},
            {"-18446744073709551616", 7, max, false},
            {"1 ", 7, 1, false},
            {"", 7, 0, false},
            {"x", 7, 0, false},
        },
        "Failed to read a value of type 'unsigned long long'");
}

TEST(PrimitiveRead, CharKeepsItsValueOnFailure)
{
    // The token is a number, not a character, so "a" is an error. The range -128 to 127 presumes a
    // signed char. Failure keeps the old value here, even for "5x", where Int would have stored
    // the 5.
    checkReads<Primitive<char>>(
        {
            {"127", 7, 127, true},
            {"-128", 7, -128, true},
            {"\"-5\"", 7, -5, true},
            {"128", 7, 7, false},
            {"-129", 7, 7, false},
            {"a", 7, 7, false},
            {"5x", 7, 7, false},
            {"", 7, 7, false},
        },
        "Failed to read a value of type 'char'");
}

TEST(PrimitiveRead, UnsignedIntHas32BitRange)
{
    // The limit is 32 bits on every platform, even where unsigned long is wider: 4294967296 must
    // fail. -4294967295 wraps to 1, because 2 to the power 32 minus 4294967295 is 1.
    checkReads<Primitive<unsigned int>>(
        {
            {"4294967295", 7, 4294967295u, true},
            {"-1", 7, 4294967295u, true},
            {"-4294967295", 7, 1, true},
            {"4294967296", 7, 4294967295u, false},
            {"-4294967296", 7, 4294967295u, false},
            {"12abc", 7, 12, false},
            {"", 7, 0, false},
        },
        "Failed to read a value of type 'unsigned int'");
}

TEST(ReadValue, ParsesWholeTokensAndNamesTheType)
{
    EXPECT_EQ(42u, readValue<unsigned long long>("42"));
    EXPECT_EQ(-7, readValue<int>(" -7"));
    EXPECT_TRUE(readValue<bool>("3"));
    EXPECT_DOUBLE_EQ(0.25, readValue<double>("0.25"));
    // The call is stored as a function so that it runs inside the try block of the loop and not
    // while the table is being built.
    struct Row {
        std::function<void()> read;
        const char* message;
    };
    // Reading a bool reports 'int' because it goes through the int parser. A lone "." has no
    // digits and is no number.
    const Row rows[] = {
        {[] { readValue<int>("4x"); }, "Failed to read a value of type 'int'"},
        {[] { readValue<bool>("yes"); }, "Failed to read a value of type 'int'"},
        {[] { readValue<unsigned long long>(""); }, "Failed to read a value of type 'unsigned long long'"},
        {[] { readValue<double>("."); }, "Failed to read a value of type 'double'"},
        {[] { readValue<void*>("g"); }, "Failed to read a value of type 'void*'"},
        {[] { readValue<char>("300"); }, "Failed to read a value of type 'char'"},
    };
    for (const Row& row : rows) {
        try {
            row.read();
            ADD_FAILURE() << "no error for " << row.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(row.message, error.what());
        }
    }
}

TEST(ReadValue, ReadsQuotedTextOnlyAfterQuotesAreStripped)
{
    // This overload takes the raw token, so the quotes reach the int parser and make it fail,
    // while Property::read strips them first. The failed token is still consumed with its comma,
    // which lets the next call return 7.
    std::istringstream in("\"5\",7,");
    EXPECT_THROW(readValue<int>(in, ','), std::runtime_error) << "counts and ids keep their quotes";
    EXPECT_EQ(7, readValue<int>(in, ','));
}

TEST(Token, ReadsUpToTheSeparatorAndStripsOnePairOfQuotes)
{
    struct Row {
        std::string input;
        std::string token;
        std::string raw;
    };
    // Exactly one enclosing pair is removed, so doubled quotes leave a single pair. A token that
    // is just one quote begins and ends with a quote and becomes empty. Line breaks are ordinary
    // text, and the end of the stream closes a token as well as the separator does.
    const Row rows[] = {
        {"abc,rest", "abc", "abc"},
        {"\"abc\",rest", "abc", "\"abc\""},
        {"\"\"abc\"\",rest", "\"abc\"", "\"\"abc\"\""},
        {"a\"b,rest", "a\"b", "a\"b"},
        {"\"abc,rest", "\"abc", "\"abc"},
        {"abc\",rest", "abc\"", "abc\""},
        {"\",rest", "", "\""},
        {"\"\",rest", "", "\"\""},
        {",rest", "", ""},
        {"a b\tc,rest", "a b\tc", "a b\tc"},
        {"line\nbreak,rest", "line\nbreak", "line\nbreak"},
        {"at end", "at end", "at end"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        // The old content has to be replaced, also when the token is empty as in ",rest".
        std::string token = "stale text";
        std::istringstream in(row.input);
        EXPECT_TRUE(readToken(in, ',', token));
        EXPECT_EQ(row.token, token);
        std::istringstream raw(row.input);
        EXPECT_TRUE(readRawToken(raw, ',', token));
        EXPECT_EQ(row.raw, token);
    }
}

TEST(Token, ReportsAnExhaustedStreamWithAnEmptyToken)
{
    std::istringstream in("a,b");
    std::string token;
    EXPECT_TRUE(readToken(in, ',', token));
    // Reading "b" runs into the end of the stream and still counts as success. The return value is
    // what tells an empty token from an exhausted stream, since both leave the string empty.
    EXPECT_TRUE(readToken(in, ',', token));
    EXPECT_EQ("b", token);
    EXPECT_FALSE(readToken(in, ',', token));
    EXPECT_EQ("", token);
    EXPECT_FALSE(readToken(in, ',', token));
}

// The text of a value is no longer cut at 255 bytes.
TEST(Token, HasNoLengthLimit)
{
    const std::string longText(100000, 'x');
    // The second token is quoted and one character longer, so quote stripping is tested at this
    // length too and the two results cannot be confused.
    std::istringstream in(longText + ",\"" + longText + "y\",z");
    std::string token;
    readToken(in, ',', token);
    EXPECT_EQ(longText, token);
    readToken(in, ',', token);
    EXPECT_EQ(longText + "y", token);
    readToken(in, ',', token);
    EXPECT_EQ("z", token) << "the stream stays usable after a long token";
}

TEST(Token, ReadLineDropsACarriageReturn)
{
    // The three lines end in CR LF, in a plain LF, and in two CRs before the LF; the last must
    // keep one of its two carriage returns.
    std::istringstream in("#\r\nnext\n\r\r\n");
    std::string line;
    readLine(in, line);
    EXPECT_EQ("#", line);
    readLine(in, line);
    EXPECT_EQ("next", line);
    readLine(in, line);
    EXPECT_EQ("\r", line) << "only the one in front of the line feed";
}

TEST(PrimitiveWrite, TextForms)
{
    auto text = [](const Property& property) {
        std::ostringstream out;
        property.write(out);
        // write() and toText() must agree, so each expectation below covers both.
        EXPECT_EQ(out.str(), property.toText());
        return out.str();
    };
    EXPECT_EQ("50", text(Int(50)));
    EXPECT_EQ("-3", text(Int(-3)));
    EXPECT_EQ("-2147483648", text(Int(intMin)));
    EXPECT_EQ("1", text(Bool(true)));
    EXPECT_EQ("0", text(Bool(false)));
    EXPECT_EQ("0000000000000000", text(Pointer(nullptr)));
    // Pointers are written as 16 upper-case hex digits without a 0x prefix.
    EXPECT_EQ("00000000000000FF", text(Pointer(reinterpret_cast<void*>(0xFF))));
    EXPECT_EQ("DEADBEEFCAFEBABE", text(Pointer(reinterpret_cast<void*>(0xDEADBEEFCAFEBABEull))));
    // A char is written as its number, which is the form that the reader accepts.
    EXPECT_EQ("-128", text(Primitive<char>(-128)));
    EXPECT_EQ("127", text(Primitive<char>(127)));
    EXPECT_EQ("4294967295", text(Primitive<unsigned int>(4294967295u)));
    EXPECT_EQ("-9223372036854775808", text(Primitive<long long>(std::numeric_limits<long long>::min())));
    EXPECT_EQ("18446744073709551615",
              text(Primitive<unsigned long long>(std::numeric_limits<unsigned long long>::max())));
}

// Shortest round-trip text, laid out as "%g" lays out the values that fit six digits.
TEST(PrimitiveWrite, RealTable)
{
    struct Row {
        double value;
        const char* text;
    };
    // The layout follows "%g" with a precision of six digits, or more when the value needs more.
    // 1e6 has exponent 6, which is not below six, so it prints as 1e+06; 1234567 needs seven
    // digits, so exponent 6 still fits and it stays plain. Below 0.0001 the exponent form is used.
    // The sign of negative zero is kept.
    const Row rows[] = {
        {0.5, "0.5"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {3.14159, "3.14159"},
        {100000.0, "100000"},
        {123456.0, "123456"},
        {1e6, "1e+06"},
        {1e-5, "1e-05"},
        {0.0001, "0.0001"},
        {1.5e-7, "1.5e-07"},
        {1e21, "1e+21"},
        {1e100, "1e+100"},
        {1234567.0, "1234567"},
        {12345678.0, "12345678"},
        {1.2345678e10, "1.2345678e+10"},
        {3.14159265, "3.14159265"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.text, Real(row.value).toText()) << row.value;
}

TEST(PrimitiveWrite, RealReadsBackBitForBit)
{
    Random random;
    auto bits64 = [&] {
        std::uint64_t bits = 0;
        // Five steps of 15 bits make 75, enough to fill 64; the surplus at the top is shifted out.
        // Random bit patterns reach tiny, huge and denormal numbers that random decimal values
        // would hardly ever hit.
        for (int i = 0; i < 5; ++i)
            bits = bits << 15 | static_cast<std::uint64_t>(random.next());
        return bits;
    };
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = bits64();
        std::memcpy(&value, &bits, sizeof value);
        // NaN is skipped because its text does not carry the payload bits, so a comparison bit by
        // bit could not hold.
        if (std::isnan(value))
            continue;
        const std::string text = Real(value).toText();
        Real back;
        back.parseToken(text);
        const double read = back.value();
        // Bytes are compared instead of values, since 0 and -0 are equal under == and a lost sign
        // would go unnoticed.
        EXPECT_EQ(0, std::memcmp(&value, &read, sizeof value)) << text;
    }
}

TEST(PrimitiveXml, WritesOneTextChild)
{
    TiXmlElement element("X");
    Int(-12).writeXml(element);
    ASSERT_NE(nullptr, element.FirstChild());
    ASSERT_NE(nullptr, element.FirstChild()->ToText());
    EXPECT_FALSE(element.FirstChild()->ToText()->CDATA());
    EXPECT_EQ("-12", element.FirstChild()->ValueStr());
    // First and last child being the same node means that there is exactly one.
    EXPECT_EQ(element.FirstChild(), element.LastChild());
}

TEST(PrimitiveXml, ReadsTheFirstLineOfAFirstTextChild)
{
    // Must run before Parse. TinyXML folds white space in text by default, which would turn the
    // line break in "12\n34" into a space, and the token "12 34" would then be an error instead of
    // 12.
    ensureXmlWhiteSpaceKept();
    struct Row {
        const char* xml;
        int value;  // from 7
    };
    // The text must be the first child. If there is no child, or an element or a comment comes
    // first, the value stays 7 and no error is raised, even though a 12 follows. A CDATA section
    // counts as text.
    const Row rows[] = {
        {"<X>12</X>", 12},
        {"<X>12\n34</X>", 12},
        {"<X>\"12\"</X>", 12},
        {"<X> 12</X>", 12},
        {"<X/>", 7},
        {"<X></X>", 7},
        {"<X><Y>3</Y>12</X>", 7},
        {"<X><!-- 3 -->12</X>", 7},
        {"<X><![CDATA[15]]></X>", 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        TiXmlDocument document;
        document.Parse(row.xml);
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        Int value(7);
        value.readXml(*document.RootElement());
        EXPECT_EQ(row.value, value.value());
    }
}

TEST(PrimitiveXml, ReadErrorsAreTheTextErrors)
{
    TiXmlDocument document;
    document.Parse("<X>12abc</X>");
    Int value(7);
    EXPECT_THROW(value.readXml(*document.RootElement()), std::runtime_error);
    // The XML path shares the partial store of the stream reader: 12 is kept although the read
    // raised.
    EXPECT_EQ(12, value.value());
}

TEST(PrimitiveXml, RoundTripsThroughAPrintedDocument)
{
    ensureXmlWhiteSpaceKept();
    TiXmlDocument document;
    TiXmlElement& root = bx::appendElement(document, "Values");
    // This sum needs all 17 digits, 0.30000000000000004, so any rounding on the way through the
    // document breaks the exact comparison below.
    Real(0.1 + 0.2).writeXml(bx::appendElement(root, "Real"));
    Pointer(reinterpret_cast<void*>(0xABCDEFull)).writeXml(bx::appendElement(root, "Pointer"));

    // The document is printed to text and parsed again, so the values pass through real XML text
    // and not just through nodes in memory.
    TiXmlPrinter printer;
    document.Accept(&printer);
    TiXmlDocument parsed;
    parsed.Parse(printer.CStr());
    ASSERT_FALSE(parsed.Error());
    Real real;
    real.readXml(*parsed.RootElement()->FirstChildElement("Real"));
    EXPECT_EQ(0.1 + 0.2, real.value());
    Pointer pointer;
    pointer.readXml(*parsed.RootElement()->FirstChildElement("Pointer"));
    EXPECT_EQ(reinterpret_cast<void*>(0xABCDEFull), pointer.value());
}

TEST(PrimitiveLocale, NumbersIgnoreADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    // The test depends on a locale installed on the machine, so it is skipped, not failed, where
    // there is none.
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale available";
    EXPECT_EQ(0.5, readValue<double>("0.5"));
    // The comma is no decimal sign even under this locale: parsing stops after the 0 and the
    // leftover text is an error.
    EXPECT_THROW(readValue<double>("0,5"), std::runtime_error);
    EXPECT_EQ("0.5", Real(0.5).toText());
    EXPECT_EQ("1.5e-07", Real(1.5e-7).toText());
    // The comma is also the separator of the text form. A reader or writer that followed the
    // locale would confuse the two, and 2.25 written as "2,25" would split into two tokens.
    std::istringstream in("2.25,");
    Real real;
    real.read(in, ',');
    EXPECT_EQ(2.25, real.value());
}

}  // namespace
