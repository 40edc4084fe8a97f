/*
 * Keeps one element's values as clones of a schema's entries, so each value sits at the position
 * of the entry it was built from. The list, its ownership and the search by class come from the
 * base class. The output differs: the writers here emit the values, while the base writers emit
 * class names only.
 */
#include "bx/model/values/ActualProperties.h"

#include "bx/model/support/XmlTree.h"
#include "bx/model/support/ListSeparator.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <tinyxml.h>

namespace bx {

ActualProperties::ActualProperties(const FormalProperties& schema) : FormalProperties(schema) {}

ActualProperties::ActualProperties(const ActualProperties& other) : FormalProperties(other) {}

ActualProperties::~ActualProperties() = default;

Property* ActualProperties::get(const Property& sample) const
{
    const std::uint64_t position = indexOf(sample);
    // indexOf reports a miss as count(), one past the last valid index, so this test must come
    // before the access.
    if (position == count())
        throwMissing();
    return properties_[position].get();
}

void ActualProperties::throwMissing()
{
    throw std::logic_error(propertyDoesNotExist);
}

void ActualProperties::assignValues(const ActualProperties& other)
{
    // All classes are compared before the first assign, so a mismatch at any position leaves every
    // value untouched.
    const bool sameShape = [&] {
        if (other.properties_.size() != properties_.size())
            return false;
        for (std::size_t i = 0; i < properties_.size(); ++i) {
            const Property& mine = *properties_[i];
            const Property& theirs = *other.properties_[i];
            if (typeid(mine) != typeid(theirs))
                return false;
        }
        return true;
    }();
    if (!sameShape)
        throw std::logic_error("bx::ActualProperties: cannot assign values of another schema");
    for (std::size_t i = 0; i < properties_.size(); ++i)
        properties_[i]->assign(*other.properties_[i]);
}

std::ostream& ActualProperties::writeText(std::ostream& out) const
{
    const char separator = listSeparator();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, properties_.size());
    out.write(text, result.ptr - text);
    for (const auto& property : properties_) {
        out.put(separator);
        property->write(out);
    }
    // With a comma as separator, the values 50 and 1 come out as 2,50,1,#.
    out.put(separator);
    out.put('#');
    return out;
}

void ActualProperties::writeXml(TiXmlElement& element) const
{
    element.SetAttribute("PropertyCount", std::to_string(properties_.size()));
    for (const auto& property : properties_)
        property->writeXml(appendElement(element, property->className().c_str()));
}

}  // namespace bx
