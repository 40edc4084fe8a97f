// The process-wide list of the property classes offered to users, with their display names.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bx {
class Property;
}

class CPropertyRegistry {
public:
    virtual ~CPropertyRegistry();
    CPropertyRegistry(const CPropertyRegistry&) = delete;
    CPropertyRegistry& operator=(const CPropertyRegistry&) = delete;

    // The registry, made on the first call.
    static CPropertyRegistry* GetInstance();
    // Deletes the registry when one exists; the next GetInstance makes a new one.
    static void DeleteInstance();

    // The display name of the property: that of the same prototype object, else of the first
    // prototype of the same class name, else "unknown".
    const std::string& GetPropertyName(const bx::Property* property) const;
    // The registered prototype of the class name; std::runtime_error "Property is not registered".
    bx::Property* GetPrototype(const std::string& className) const;

    // Parallel lists, filled once by the constructor.
    std::vector<std::unique_ptr<bx::Property>> m_prototypes;
    std::vector<std::string> m_names;

private:
    CPropertyRegistry();
    void add(std::unique_ptr<bx::Property> prototype, const char* name);
};
