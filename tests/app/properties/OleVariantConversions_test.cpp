/*
 * Checks the conversions between properties, OLE variants and text: a property gives a variant,
 * the variant is written as text, and text is read back into a variant whose type follows the
 * property's class. Most tests run a table of inputs and expected results through one operation,
 * using small helpers that capture the stream output or supply a fresh variant. The last tests
 * chain the operations to show that value lists and colours survive the whole trip. Type matters
 * as much as value in the comparisons, since a variant that already has a fitting type is kept as
 * it is.
 */
#include "app/properties/OleVariantConversions.h"

#include "bx/model/values/Color.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

using namespace platform::oleaut;
using bx::PropertyTemplate::Bool;
using bx::PropertyTemplate::Int;
using bx::PropertyTemplate::Pointer;
using bx::PropertyTemplate::Real;

std::string written(const Variant& value, bool quote)
{
    std::ostringstream out;
    WriteOleVariant(out, value, quote);
    return out.str();
}

std::string writtenList(const std::vector<Variant>& values)
{
    std::ostringstream out;
    WriteOleVariantList(out, values);
    return out.str();
}

// Each call starts from an empty variant, so nothing from an earlier conversion can be kept, and
// the result is returned by value because the variant it is built in ends with the call.
Variant fromText(const bx::Property& property, const std::string& text)
{
    Variant value;
    return PropertyString2OleVariant(&property, text, value);
}

void* address(unsigned long long bits)
{
    // The integer is narrowed to pointer width first, so the rows with 16 significant hex digits
    // hold only where pointers have 64 bits.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits));
}

TEST(WriteOleVariant, EveryTypeCodeHasItsTextForm)
{
    struct Row {
        Variant value;
        // Only texts react to this flag: the I1 row sets it and still gives a bare z. Quotes
        // inside a text are not escaped, so a"b becomes "a"b".
        bool quote;
        std::string expected;
    };
    // True is written as -1, the numeric value of VARIANT_TRUE, and one-byte integers are written
    // as characters, so 65 gives A. R4 is cut to six significant digits, which turns 1234567 into
    // 1.23457e+06, while R8 keeps all seven. A null BSTR gives nothing even when quoted, but an
    // empty one gives a pair of quotes. Type codes must match exactly: VT_ARRAY alone is written
    // as an address, yet VT_ARRAY combined with VT_I4 is unsupported.
    const Row rows[] = {
        {Variant::fromBool(true), false, "-1"},
        {Variant::fromBool(false), false, "0"},
        {Variant::fromUI1(65), false, "A"},
        {Variant::fromI1('z'), true, "z"},
        {Variant::fromI2(-32768), false, "-32768"},
        {Variant::fromUI2(65535), false, "65535"},
        {Variant::fromI4(-5), false, "-5"},
        {Variant::fromInt(INT_MAX), false, "2147483647"},
        {Variant::fromUI4(4294967295u), false, "4294967295"},
        {Variant::fromUInt(7u), false, "7"},
        {Variant::fromI8(LLONG_MIN), false, "-9223372036854775808"},
        {Variant::fromUI8(ULLONG_MAX), false, "18446744073709551615"},
        {Variant::fromR4(2.5f), false, "2.5"},
        {Variant::fromR4(1234567.0f), false, "1.23457e+06"},
        {Variant::fromR8(2.5), false, "2.5"},
        {Variant::fromR8(0.1), false, "0.1"},
        {Variant::fromR8(1234567.0), false, "1234567"},
        {Variant::fromR8(3.14159265), false, "3.14159265"},
        {Variant::fromR8(1.5e-7), false, "1.5e-07"},
        {Variant::fromR8(-100000.0), false, "-100000"},
        {Variant::fromDate(2.25), false, "2.25"},
        {Variant::fromText(u"x"), false, "x"},
        {Variant::fromText(u"x"), true, "\"x\""},
        {Variant::fromText(u"a\"b"), true, "\"a\"b\""},
        {Variant::fromText(u""), true, "\"\""},
        {Variant::fromBstr(Bstr()), true, ""},
        {Variant::fromBstr(Bstr()), false, ""},
        {Variant::fromText(u"\u00e9\u4e2d"), false, "\xc3\xa9\xe4\xb8\xad"},
        {Variant::fromPointer(VT_DISPATCH, address(0xABCDEF)), false, "0000000000ABCDEF"},
        {Variant::fromPointer(VT_UNKNOWN, nullptr), false, "0000000000000000"},
        {Variant::fromPointer(VT_ARRAY, address(0x10)), false, "0000000000000010"},
        {Variant::fromPointer(VT_BYREF, address(0xFFFFFFFFFFFFFFFFull)), false, "FFFFFFFFFFFFFFFF"},
        {Variant(), false, "<unsupported type>"},
        {Variant::null(), false, "<unsupported type>"},
        {Variant::ofType(VT_CY), false, "<unsupported type>"},
        {Variant::ofType(VT_ERROR), false, "<unsupported type>"},
        {Variant::ofType(VT_DECIMAL), false, "<unsupported type>"},
        {Variant::ofType(VT_ARRAY | VT_I4), false, "<unsupported type>"},
        {Variant::ofType(VT_BYREF | VT_BSTR), true, "<unsupported type>"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(written(row.value, row.quote), row.expected) << typeName(row.value.type());
}

TEST(WriteOleVariant, ListsAreQuotedAndJoinedByCommas)
{
    EXPECT_EQ(writtenList({}), "");
    EXPECT_EQ(writtenList({Variant::fromInt(3), Variant::fromText(u"x"), Variant::fromR8(2.5)}), "3,\"x\",2.5");
    // The null text adds no characters but its comma stays, so the number of fields still equals
    // the number of values.
    EXPECT_EQ(writtenList({Variant::fromBstr(Bstr()), Variant::fromBool(true)}), ",-1");
}

TEST(WriteOleVariant, NumbersIgnoreADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    // The locale has to be installed on the machine; without it the checks below would pass
    // without proving anything, so the test is skipped.
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale available";
    EXPECT_EQ(written(Variant::fromR8(2.5), false), "2.5");
    EXPECT_EQ(written(Variant::fromR4(0.25f), false), "0.25");
    EXPECT_EQ(fromText(Real(), "2.5"), Variant::fromR8(2.5));
    // Reading stops at the comma and yields 0, even under a locale that would take 0,5 as one
    // half. The comma is therefore free to separate values in a list.
    EXPECT_EQ(fromText(Real(), "0,5"), Variant::fromR8(0.0));
}

TEST(WideToUtf8, ConvertsAndRefusesALoneSurrogate)
{
    // The last character lies outside the 16-bit range, so the input holds it as a surrogate pair,
    // which must be joined into a single four-byte UTF-8 sequence.
    EXPECT_EQ(WideToUtf8(u"a\u00e9\U0001F600"), "a\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(WideToUtf8(u""), "");
    // The string is built from a count and a code unit because a surrogate may not be written as a
    // universal character name in a literal.
    const std::u16string lone(1, char16_t(0xD800));
    try {
        WideToUtf8(lone);
        FAIL() << "a lone surrogate was converted";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Invalid UTF-16");
    }
}

TEST(InitOleVariant, KeepsAValueOfTheFamilysTypeAndResetsOthers)
{
    struct Row {
        const char* label;
        std::shared_ptr<bx::Property> property;
        Variant input;
        Variant expected;
    };
    // A value of another type is reset to the family's zero, never converted: the text 9 becomes
    // INT 0 and R4 0.5 becomes R8 0.0. The integer and colour families accept I4 as well as INT
    // and leave the type code alone. Pointers travel as BSTR, so their zero is sixteen 0 digits,
    // and an existing text such as ab is kept without a check that it looks like an address.
    const Row rows[] = {
        {"int keeps I4", std::make_shared<Int>(), Variant::fromI4(5), Variant::fromI4(5)},
        {"int keeps INT", std::make_shared<bx::X>(), Variant::fromInt(7), Variant::fromInt(7)},
        {"int from BSTR", std::make_shared<Int>(), Variant::fromText(u"9"), Variant::fromInt(0)},
        {"int from empty", std::make_shared<bx::Weight>(), Variant(), Variant::fromInt(0)},
        {"int from R8", std::make_shared<Int>(), Variant::fromR8(1.5), Variant::fromInt(0)},
        {"text keeps BSTR", std::make_shared<bx::Name>(), Variant::fromText(u"v"), Variant::fromText(u"v")},
        {"text from INT", std::make_shared<bx::String>(), Variant::fromInt(1), Variant::fromText(u"")},
        {"real keeps R8", std::make_shared<bx::_R1>(), Variant::fromR8(0.5), Variant::fromR8(0.5)},
        {"real from R4", std::make_shared<Real>(), Variant::fromR4(0.5f), Variant::fromR8(0.0)},
        {"bool keeps BOOL", std::make_shared<bx::Selected>(), Variant::fromBool(true), Variant::fromBool(true)},
        {"bool from INT", std::make_shared<Bool>(), Variant::fromInt(1), Variant::fromBool(false)},
        {"pointer keeps BSTR", std::make_shared<Pointer>(), Variant::fromText(u"ab"), Variant::fromText(u"ab")},
        {"pointer from empty", std::make_shared<Pointer>(), Variant(), Variant::fromText(u"0000000000000000")},
        {"colour keeps I4", std::make_shared<bx::Color>(), Variant::fromI4(2), Variant::fromI4(2)},
        {"colour from BSTR", std::make_shared<bx::Color>(), Variant::fromText(u"Gray"), Variant::fromInt(0)},
    };
    for (const Row& row : rows) {
        Variant value = row.input;
        // The function must hand back the very variant it was given, so the address is compared
        // before the contents.
        EXPECT_EQ(&InitOleVariant(value, row.property.get()), &value) << row.label;
        EXPECT_EQ(value, row.expected) << row.label;
    }
    Variant text = Variant::fromInt(1);
    InitOleVariant(text, &bx::String::staticPrototype());
    // The difference shows in written lists, where an empty text gives a pair of quotes and a null
    // one leaves the field blank.
    EXPECT_FALSE(text.bstr().isNull()) << "an empty text, not a null one";
}

TEST(Property2OleVariant, EachFamilyGivesItsVariant)
{
    struct Row {
        const char* label;
        std::shared_ptr<bx::Property> property;
        Variant expected;
    };
    // Pointer properties become lower-case hex text padded to sixteen digits, so 255 gives
    // 00000000000000ff. This differs from the upper-case form that WriteOleVariant uses for
    // variants holding a raw pointer.
    const Row rows[] = {
        {"name", std::make_shared<bx::Name>(u"h\u00e9"), Variant::fromText(u"h\u00e9")},
        {"string", std::make_shared<bx::String>(u""), Variant::fromText(u"")},
        {"int", std::make_shared<Int>(-3), Variant::fromInt(-3)},
        {"X", std::make_shared<bx::X>(), Variant::fromInt(50)},
        {"real", std::make_shared<Real>(2.5), Variant::fromR8(2.5)},
        {"bool true", std::make_shared<Bool>(true), Variant::fromBool(true)},
        {"selected false", std::make_shared<bx::Selected>(false), Variant::fromBool(false)},
        {"pointer 255", std::make_shared<Pointer>(address(255)), Variant::fromText(u"00000000000000ff")},
        {"pointer high", std::make_shared<Pointer>(address(0xABCDEF0123456789ull)),
         Variant::fromText(u"abcdef0123456789")},
        {"colour", std::make_shared<bx::Color>(bx::Color::Gray), Variant::fromInt(1)},
    };
    for (const Row& row : rows) {
        // Declared inside the loop so that every row starts empty; a variant left over from the
        // row before could already have a fitting type and would then be kept.
        Variant value;
        EXPECT_EQ(Property2OleVariant(row.property.get(), value), row.expected) << row.label;
    }
    EXPECT_EQ(Variant::fromBool(true).boolValue(), VARIANT_TRUE);
    // The I4 type already fits an integer property, so the 9 stays and the property's own value is
    // not stored. To get the property's value, pass an empty variant.
    Variant typed = Variant::fromI4(9);
    EXPECT_EQ(Property2OleVariant(&Int::staticPrototype(), typed), Variant::fromI4(9)) << "a typed value is kept";
}

TEST(PropertyString2OleVariant, ValueTextsBecomeVariantsOfTheClassesFamily)
{
    struct Row {
        std::shared_ptr<bx::Property> property;
        std::string text;
        Variant expected;
    };
    // The property only selects the family by its class, so one object can serve many rows.
    const auto integer = std::make_shared<Int>();
    const auto real = std::make_shared<Real>();
    const auto boolean = std::make_shared<Bool>();
    const auto text = std::make_shared<bx::String>();
    const auto colour = std::make_shared<bx::Color>();
    // Integers take their base from the prefix: 010 is octal 8, 0x1F is 31, and 08 gives 0 because
    // 8 is no octal digit. Reading stops at the first unusable character, and values out of range
    // are clamped, so 0xFFFFFFFF gives INT_MAX and not -1. A boolean is read as a number, which
    // makes True false; 65536 is false too, its low 16 bits being zero. Quotes are removed only as
    // a surrounding pair, so a single quote character stays. Colours accept a number or a name,
    // and an unknown name gives 0.
    const Row rows[] = {
        {integer, "010", Variant::fromInt(8)},
        {integer, "0x1F", Variant::fromInt(31)},
        {integer, "0X1f", Variant::fromInt(31)},
        {integer, "", Variant::fromInt(0)},
        {integer, "12abc", Variant::fromInt(12)},
        {integer, "  -7", Variant::fromInt(-7)},
        {integer, "+5", Variant::fromInt(5)},
        {integer, "abc", Variant::fromInt(0)},
        {integer, "08", Variant::fromInt(0)},
        {integer, "0x", Variant::fromInt(0)},
        {integer, "-2147483648", Variant::fromInt(INT_MIN)},
        {integer, "99999999999", Variant::fromInt(INT_MAX)},
        {integer, "-99999999999", Variant::fromInt(INT_MIN)},
        {integer, "0xFFFFFFFF", Variant::fromInt(INT_MAX)},
        {std::make_shared<bx::X>(), "010", Variant::fromInt(8)},
        {real, "2.5", Variant::fromR8(2.5)},
        {real, "1e3x", Variant::fromR8(1000.0)},
        {real, " -0.125", Variant::fromR8(-0.125)},
        {real, "abc", Variant::fromR8(0.0)},
        {real, "", Variant::fromR8(0.0)},
        {boolean, "-1", Variant::fromBool(true)},
        {boolean, "1", Variant::fromBool(true)},
        {boolean, "0", Variant::fromBool(false)},
        {boolean, "65536", Variant::fromBool(false)},
        {boolean, "True", Variant::fromBool(false)},
        {text, "\"a\"", Variant::fromText(u"a")},
        {text, "\"", Variant::fromText(u"\"")},
        {text, "\"\"", Variant::fromText(u"")},
        {text, "x\"", Variant::fromText(u"x\"")},
        {text, "", Variant::fromText(u"")},
        {std::make_shared<bx::Name>(), "\xc3\xa9", Variant::fromText(u"\u00e9")},
        {std::make_shared<Pointer>(), "\"00000000000000ff\"", Variant::fromText(u"00000000000000ff")},
        {colour, "2", Variant::fromInt(2)},
        {colour, "Gray", Variant::fromInt(1)},
        {colour, "\"White\"", Variant::fromInt(2)},
        {colour, "Black", Variant::fromInt(0)},
        {colour, "bogus", Variant::fromInt(0)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fromText(*row.property, row.text), row.expected)
            << row.property->className() << " '" << row.text << "'";
    // The byte 0xff cannot occur in UTF-8, so the text has no UTF-16 form and the conversion must
    // throw instead of storing something else.
    EXPECT_ANY_THROW(fromText(*text, "\xff"));
}

TEST(OleVariantConversions, UnsupportedClassesRaiseTheirOperationsError)
{
    const bx::PropertyTemplate::Primitive<long long> wide;
    const bx::PropertyTemplate::Primitive<char> character;
    const bx::PropertyTemplate::Primitive<unsigned> unsignedValue;
    const bx::PropertyTemplate::Primitive<unsigned long long> unsignedWide;
    // All three operations refuse these classes, and each must name itself in its message, so an
    // error raised by a shared helper under another operation's name would fail here.
    for (const bx::Property* property :
         std::initializer_list<const bx::Property*>{&wide, &character, &unsignedValue, &unsignedWide}) {
        // Starting from a recognisable value lets the last check of the loop show that none of the
        // three failures touched the caller's variant.
        Variant value = Variant::fromInt(4);
        try {
            InitOleVariant(value, property);
            ADD_FAILURE() << property->className();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error in InitOleVariant: property type is not supported yet");
        }
        try {
            Property2OleVariant(property, value);
            ADD_FAILURE() << property->className();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error in Property2OleVariant: property type is not supported yet");
        }
        try {
            PropertyString2OleVariant(property, "1", value);
            ADD_FAILURE() << property->className();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error in PropertyString2OleVariant: property type is not supported yet");
        }
        EXPECT_EQ(value, Variant::fromInt(4)) << "the value is unchanged";
    }
}

// A value list written and cut at each ',' reads back to the same VARIANTs; reals keep every digit.
TEST(OleVariantConversions, ValueListsRoundTrip)
{
    std::vector<std::unique_ptr<bx::Property>> properties;
    properties.push_back(std::make_unique<Int>(-42));
    properties.push_back(std::make_unique<Bool>(true));
    properties.push_back(std::make_unique<Pointer>(address(0xff)));
    properties.push_back(std::make_unique<bx::Color>(bx::Color::White));
    properties.push_back(std::make_unique<Real>(1234567.0));
    properties.push_back(std::make_unique<Real>(3.14159265));
    // The sum is not exactly 0.3 and needs seventeen significant digits to read back as the same
    // double, which is why the expected text ends in 04.
    properties.push_back(std::make_unique<Real>(0.1 + 0.2));
    properties.push_back(std::make_unique<bx::Name>(u"a b"));
    // The elements start out empty, which lets each one take the type and value of its property.
    std::vector<Variant> values(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
        Property2OleVariant(properties[i].get(), values[i]);

    const std::string text = writtenList(values);
    EXPECT_EQ(text, "-42,-1,\"00000000000000ff\",2,1234567,3.14159265,0.30000000000000004,\"a b\"");
    std::istringstream in(text);
    std::string token;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        // The split knows nothing of quotes and works because no value here contains a comma; a
        // text such as a,b would be cut into two tokens.
        ASSERT_TRUE(std::getline(in, token, ','));
        EXPECT_EQ(fromText(*properties[i], token), values[i]) << i << ": " << token;
    }
}

// A colour crosses as its number and is written back as the name that bx::Color reads.
TEST(OleVariantConversions, ColourValuesSurviveBothWays)
{
    for (int number : {bx::Color::Black, bx::Color::Gray, bx::Color::White}) {
        const bx::Color colour(number);
        Variant value;
        Property2OleVariant(&colour, value);
        std::ostringstream out;
        WritePropertyOleVariant(out, &colour, value, true);
        // The target starts as a different colour from the one expected, so a parse that changed
        // nothing could not pass.
        bx::Color readBack(number == bx::Color::White ? bx::Color::Black : bx::Color::White);
        readBack.parseToken(out.str());
        EXPECT_EQ(readBack.value(), number) << out.str();
        EXPECT_EQ(fromText(colour, out.str()), value);
    }
    // One stream takes all three values without separators. Colour 5 has no name and stays a
    // number, the integer gives 1 and the text is quoted, which together make 51"t".
    std::ostringstream out;
    WritePropertyOleVariant(out, &bx::Color::staticPrototype(), Variant::fromInt(5), false);
    WritePropertyOleVariant(out, &Int::staticPrototype(), Variant::fromInt(1), false);
    WritePropertyOleVariant(out, &bx::String::staticPrototype(), Variant::fromText(u"t"), true);
    EXPECT_EQ(out.str(), "51\"t\"");
}

}  // namespace
