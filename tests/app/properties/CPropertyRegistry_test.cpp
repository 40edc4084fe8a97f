/*
 * Pins what the shared property registry holds and how it answers lookups in both directions, from
 * a property to its display name and from a class name to its prototype. The tests reach one
 * process-wide instance through GetInstance, and one test deletes it, so each test fetches the
 * registry afresh. The fixed positions used later, such as 6 for Weight and 2 for X, follow the
 * row order of the first test's table.
 */
#include "app/properties/CPropertyRegistry.h"

#include "bx/model/values/Color.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CPropertyRegistry, HoldsTheTwentyClassesInOrder)
{
    struct Row {
        const char* name;
        const char* value;
        bool system;
    };
    const Row rows[] = {
        {"Name", "", false},
        {"Color", "Black", false},
        {"X", "50", false},
        {"Y", "50", false},
        {"Z", "0", false},
        {"Selected", "0", false},
        {"Weight", "1", false},
        {"Visited", "0", false},
        {"String", "", false},
        {"Int", "0", false},
        {"Real", "0", false},
        {"Bool", "0", false},
        {"Pointer", "0000000000000000", false},
        {"_I1", "0", true},
        {"_I2", "0", true},
        {"_I3", "0", true},
        {"_R1", "0", true},
        {"_R2", "0", true},
        {"_V1", "0", true},
        {"Fading", "0", false},
    };
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    // Both sizes are asserted, not just expected, because the loop indexes the two vectors by the
    // table's length and would read past a shorter one.
    ASSERT_EQ(registry.m_prototypes.size(), std::size(rows));
    ASSERT_EQ(registry.m_names.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const bx::Property& prototype = *registry.m_prototypes[i];
        EXPECT_EQ(registry.m_names[i], rows[i].name) << i;
        EXPECT_EQ(prototype.className(), rows[i].name) << "a display name is also the class name";
        EXPECT_EQ(prototype.toText(), rows[i].value) << rows[i].name;
        EXPECT_EQ(prototype.isSystem(), rows[i].system) << rows[i].name;
    }
}

TEST(CPropertyRegistry, OneInstanceUntilDeleted)
{
    CPropertyRegistry* first = CPropertyRegistry::GetInstance();
    EXPECT_EQ(CPropertyRegistry::GetInstance(), first);
    EXPECT_NE(first->GetPrototype("X"), &bx::X::staticPrototype()) << "fresh objects, not the static prototypes";
    // From here on first dangles and must not be used. The second call finds nothing to delete and
    // has to be harmless, after which GetInstance builds a complete registry again.
    CPropertyRegistry::DeleteInstance();
    CPropertyRegistry::DeleteInstance();
    EXPECT_EQ(CPropertyRegistry::GetInstance()->m_prototypes.size(), 20u);
}

TEST(CPropertyRegistry, DisplayNamesOfPrototypesClonesAndStrangers)
{
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    // The clone and the static prototypes in the table are not the objects stored in the registry,
    // so finding their names shows that the lookup goes by class and not by address.
    const auto weightClone = registry.GetPrototype("Weight")->clone();
    const bx::_R3 r3;
    const bx::PropertyTemplate::Primitive<long long> wide;
    struct Row {
        const bx::Property* property;
        const char* name;
    };
    const Row rows[] = {
        {registry.m_prototypes[6].get(), "Weight"},
        {weightClone.get(), "Weight"},
        {&bx::PropertyTemplate::Int::staticPrototype(), "Int"},
        {&bx::_V1::staticPrototype(), "_V1"},
        {&r3, "unknown"},
        {&wide, "unknown"},
        {nullptr, "unknown"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(registry.GetPropertyName(row.property), row.name) << row.name;
    // Addresses are compared here, so the function must return a reference to one lasting string,
    // not a new text per call.
    EXPECT_EQ(&registry.GetPropertyName(&r3), &registry.GetPropertyName(&wide)) << "one shared text";
}

TEST(CPropertyRegistry, PrototypesByClassName)
{
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    bx::Property* x = registry.GetPrototype("X");
    EXPECT_EQ(x, registry.m_prototypes[2].get());
    EXPECT_EQ(x->toText(), "50");
    EXPECT_EQ(registry.GetPrototype("_V1")->className(), "_V1");
    // Near misses must fail as well: the match is exact in case and spacing, and "unknown", the
    // text given for strangers, is no key itself.
    for (const char* name : {"unknown", "_R3", "x", "X ", "", "Primitive(__int64)"}) {
        try {
            registry.GetPrototype(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Property is not registered") << name;
        }
    }
}

}  // namespace
