/*
 * One prototype object stands for each offered class, and lookups go by object address or by class
 * name. The single registry is made on demand and owns the prototypes, so pointers handed out by
 * GetPrototype or read from the list end with DeleteInstance.
 */
#include "app/properties/CPropertyRegistry.h"

#include "bx/model/values/Color.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <stdexcept>

namespace {

std::unique_ptr<CPropertyRegistry>& instance()
{
    // As a static inside the function, the holder exists from the first call on, whatever the
    // order of static initialisation.
    static std::unique_ptr<CPropertyRegistry> registry;
    return registry;
}

}  // namespace

CPropertyRegistry::CPropertyRegistry()
{
    using namespace bx;
    // The order of these calls sets the index of each class and the order in which it is listed.
    add(std::make_unique<Name>(), "Name");
    add(std::make_unique<Color>(Color::Black), "Color");
    add(std::make_unique<X>(50), "X");
    add(std::make_unique<Y>(50), "Y");
    add(std::make_unique<Z>(0), "Z");
    add(std::make_unique<Selected>(false), "Selected");
    add(std::make_unique<Weight>(1), "Weight");
    add(std::make_unique<Visited>(false), "Visited");
    add(std::make_unique<String>(), "String");
    add(std::make_unique<PropertyTemplate::Int>(0), "Int");
    add(std::make_unique<PropertyTemplate::Real>(0.0), "Real");
    add(std::make_unique<PropertyTemplate::Bool>(false), "Bool");
    add(std::make_unique<PropertyTemplate::Pointer>(nullptr), "Pointer");
    add(std::make_unique<_I1>(0), "_I1");
    add(std::make_unique<_I2>(0), "_I2");
    add(std::make_unique<_I3>(0), "_I3");
    add(std::make_unique<_R1>(0.0), "_R1");
    add(std::make_unique<_R2>(0.0), "_R2");
    add(std::make_unique<_V1>(false), "_V1");
    add(std::make_unique<Fading>(0), "Fading");
}

CPropertyRegistry::~CPropertyRegistry() = default;

void CPropertyRegistry::add(std::unique_ptr<bx::Property> prototype, const char* name)
{
    // Both lists grow in the same call, which keeps name i with prototype i.
    m_prototypes.push_back(std::move(prototype));
    m_names.emplace_back(name);
}

CPropertyRegistry* CPropertyRegistry::GetInstance()
{
    auto& registry = instance();
    // The constructor is private, so std::make_unique could not call it.
    if (!registry)
        registry.reset(new CPropertyRegistry());
    return registry.get();
}

void CPropertyRegistry::DeleteInstance()
{
    instance().reset();
}

const std::string& CPropertyRegistry::GetPropertyName(const bx::Property* property) const
{
    // The name is returned by reference, so the fallback text has to outlive the call.
    static const std::string unknown = "unknown";
    if (property == nullptr)
        return unknown;
    for (std::size_t i = 0; i < m_prototypes.size(); ++i)
        if (m_prototypes[i].get() == property)
            return m_names[i];
    // A clone of a prototype has another address and is missed by the first loop, but its class
    // name still leads to the display name.
    const std::string& className = property->className();
    for (std::size_t i = 0; i < m_prototypes.size(); ++i)
        if (m_prototypes[i]->className() == className)
            return m_names[i];
    return unknown;
}

bx::Property* CPropertyRegistry::GetPrototype(const std::string& className) const
{
    for (const auto& prototype : m_prototypes)
        if (prototype->className() == className)
            return prototype.get();
    // An unknown class name ends in an exception, so the result is not null.
    throw std::runtime_error("Property is not registered");
}
