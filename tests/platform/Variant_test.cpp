/*
 * Checks a string that can be null and a value tagged with a type code. Equality covers the code
 * as well as the content, and reading a value in a form that does not fit its code throws instead
 * of converting.
 */
#include "platform/oleaut/Variant.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::oleaut;

TEST(Bstr, NullIsNotEmpty)
{
    const Bstr null;
    const Bstr empty(std::u16string{});
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(null.length(), 0u);
    EXPECT_NE(null, empty);
    EXPECT_EQ(Bstr(u"ab"), Bstr(std::u16string_view(u"ab")));
    // The difference between a null and an empty string survives being wrapped in a Variant.
    EXPECT_NE(Variant::fromBstr(null), Variant::fromText(u""));
}

TEST(Variant, TypeCodesAreKeptApart)
{
    EXPECT_EQ(Variant().type(), VT_EMPTY);
    EXPECT_EQ(Variant::fromInt(1).type(), VT_INT);
    EXPECT_EQ(Variant::fromI4(1).type(), VT_I4);
    // The same number under two codes is unequal, although i4 reads both.
    EXPECT_NE(Variant::fromInt(1), Variant::fromI4(1));
    EXPECT_EQ(Variant::fromInt(1).i4(), Variant::fromI4(1).i4());
    // True is -1, all bits set, so comparing with 1 would fail.
    EXPECT_EQ(Variant::fromBool(true).boolValue(), -1);
    EXPECT_EQ(Variant::fromBool(false).boolValue(), 0);
    EXPECT_EQ(Variant::fromDate(2.0).r8(), 2.0);
    EXPECT_EQ(Variant::fromPointer(VT_UNKNOWN, nullptr), Variant::fromPointer(VT_UNKNOWN, nullptr));
}

TEST(Variant, WrongFormsAreRefused)
{
    EXPECT_THROW(Variant::fromInt(1).r8(), std::logic_error);
    EXPECT_THROW(Variant::fromText(u"x").i4(), std::logic_error);
    EXPECT_THROW(Variant().bstr(), std::logic_error);
    EXPECT_THROW(Variant::fromI2(1).boolValue(), std::logic_error);
    // VT_I4 is not a pointer type, so construction itself throws.
    EXPECT_THROW(Variant::fromPointer(VT_I4, nullptr), std::logic_error);
}

TEST(Variant, TypeNames)
{
    struct Row {
        VarType type;
        const char* name;
    };
    // Flags come before the base type, and a code without a name is given by its number.
    const Row rows[] = {{VT_EMPTY, "VT_EMPTY"},
                        {VT_INT, "VT_INT"},
                        {VT_ARRAY, "VT_ARRAY"},
                        {VT_ARRAY | VT_I4, "VT_ARRAY|VT_I4"},
                        {VT_BYREF | VT_ARRAY, "VT_BYREF|VT_ARRAY"},
                        {VT_BYREF | VT_BSTR, "VT_BYREF|VT_BSTR"},
                        {15, "VT_15"}};
    for (const Row& row : rows)
        EXPECT_EQ(typeName(row.type), row.name);
}

}  // namespace
