// bx::ActualProperties: the values of one element for one schema, in the schema's order.
#pragma once

#include "bx/model/values/FormalProperties.h"

namespace bx {

class ActualProperties : public FormalProperties {
public:
    // One clone of every entry of the schema (or of every value of another value set), in order.
    explicit ActualProperties(const FormalProperties& schema);
    ActualProperties(const ActualProperties& other);
    ActualProperties(ActualProperties&&) noexcept = default;
    ~ActualProperties() override;

    // The first value of exactly the sample's class; std::logic_error "Property does not exist"
    // when there is none.
    Property* get(const Property& sample) const;
    // The value of exactly class T; std::logic_error "Property does not exist" when there is none.
    template <class T> T& get() const
    {
        if (T* value = find<T>())
            return *value;
        throwMissing();
    }

    // Copies every value of `other` into the value at the same position (assign rules apply);
    // std::logic_error when the two do not hold the same classes in the same order.
    void assignValues(const ActualProperties& other);

    // Text form: count, then per value separator + value text, then separator + "#".
    std::ostream& writeText(std::ostream& out) const override;
    // XML form: attribute PropertyCount and one child per value named by its class, holding its text.
    void writeXml(TiXmlElement& element) const override;

private:
    [[noreturn]] static void throwMissing();
};

}  // namespace bx
