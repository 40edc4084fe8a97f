// bx::FormalProperties: a schema, an ordered list of property prototypes searched by class.
#pragma once

#include "bx/model/values/SmallBlocks.h"
#include "bx/model/values/Property.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class TiXmlElement;

namespace bx {

// Raised when a value set or a record names a property class that the schema does not hold.
inline constexpr const char* propertyDoesNotExist = "Property does not exist";

class FormalProperties {
public:
    // Value objects are many and small: they come from bx::smallblocks.
    static void* operator new(std::size_t size) { return smallblocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { smallblocks::deallocate(block, size); }

    FormalProperties() = default;
    // Deep copy: clones every entry.
    FormalProperties(const FormalProperties& other);
    FormalProperties& operator=(const FormalProperties&) = delete;
    FormalProperties(FormalProperties&&) noexcept = default;
    FormalProperties& operator=(FormalProperties&&) noexcept = default;
    virtual ~FormalProperties();

    // Deletes every entry.
    virtual void clear();

    // Appends a clone of the prototype.
    FormalProperties& add(const Property& prototype);
    // Appends a clone of the prototype of the class named `name`; std::runtime_error
    // "Unknown property <name>" when no class has that name.
    void addByClassName(const std::string& name);

    std::uint64_t count() const { return properties_.size(); }
    bool empty() const { return properties_.empty(); }

    // The entry at `position`; std::logic_error "Property does not exist" when out of range.
    Property* getProperty(std::uint64_t position) const;
    // Position of the first entry of exactly the sample's class (subclasses do not count);
    // count() when there is none.
    std::uint64_t indexOf(const Property& sample) const;
    // The first entry of exactly class T, or null.
    template <class T> T* find() const
    {
        for (const auto& entry : properties_) {
            Property* property = entry.get();
            if (typeid(*property) == typeid(T))
                return static_cast<T*>(property);
        }
        return nullptr;
    }

    // Text form: count, then per entry separator + "\"" + class name + "\"", then separator + "#"
    // (no line end). readText appends the entries that the form names and consumes the line end.
    virtual void readText(std::istream& in);
    virtual std::ostream& writeText(std::ostream& out) const;
    // XML form: attribute Count and one empty child element per entry named by its class.
    virtual void readXml(const TiXmlElement& element);
    virtual void writeXml(TiXmlElement& element) const;

protected:
    std::vector<std::unique_ptr<Property>, smallblocks::Allocator<std::unique_ptr<Property>>> properties_;
};

}  // namespace bx
