/*
 * Holds an ordered list of property prototypes and moves it to and from text and XML by class
 * name. Both readers pass each name to addByClassName, which looks it up in a fixed table and
 * appends a clone of that class's prototype. Both writers put out class names without values, so a
 * list that is read back holds each class's default values. Adding entries and clearing raise
 * Property::changeCount.
 */
#include "bx/model/values/FormalProperties.h"

#include "bx/model/support/MessageText.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/values/Color.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/String.h"

#include <array>
#include <charconv>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <tinyxml.h>

namespace bx {

namespace {

using PropertyTemplate::Primitive;

struct NamedPrototype {
    std::string_view name;
    // A function, not a reference, so that a prototype is built when its name is first matched and
    // not when the table is.
    const Property& (*prototype)();
};

// Converts the result to Property, because each staticPrototype returns its own class and the
// table needs one function type.
template <class T> const Property& prototypeOf()
{
    return T::staticPrototype();
}

// In the order in which names are matched.
const std::array<NamedPrototype, 23>& namedPrototypes()
{
    // The array size must follow the list: a surplus entry would have an empty name and a null
    // function, and an empty class name would then match it.
    static const std::array<NamedPrototype, 23> table = {{
        {"Int", prototypeOf<PropertyTemplate::Int>},
        {"Real", prototypeOf<PropertyTemplate::Real>},
        {"Bool", prototypeOf<PropertyTemplate::Bool>},
        {"String", prototypeOf<String>},
        {"Pointer", prototypeOf<PropertyTemplate::Pointer>},
        {"Visited", prototypeOf<Visited>},
        {"Color", prototypeOf<Color>},
        {"Name", prototypeOf<Name>},
        {"Weight", prototypeOf<Weight>},
        {"X", prototypeOf<X>},
        {"Y", prototypeOf<Y>},
        {"Z", prototypeOf<Z>},
        {"Selected", prototypeOf<Selected>},
        {"Primitive(__int64)", prototypeOf<Primitive<long long>>},
        {"Primitive(unsigned __int64)", prototypeOf<Primitive<unsigned long long>>},
        {"_I1", prototypeOf<_I1>},
        {"_I2", prototypeOf<_I2>},
        {"_I3", prototypeOf<_I3>},
        {"_R1", prototypeOf<_R1>},
        {"_R2", prototypeOf<_R2>},
        {"_R3", prototypeOf<_R3>},
        {"_V1", prototypeOf<_V1>},
        {"Fading", prototypeOf<Fading>},
    }};
    return table;
}

// "Primitive(" names matched by the prefix of what follows the parenthesis.
std::unique_ptr<Property> primitiveByPrefix(std::string_view rest)
{
    // The closing parenthesis is not checked. char and unsigned int have no staticPrototype, so
    // they are made directly, with value 0.
    if (rest.starts_with("char"))
        return std::make_unique<Primitive<char>>();
    if (rest.starts_with("unsigned int"))
        return std::make_unique<Primitive<unsigned int>>();
    // The exact name "Primitive(__int64)" is already found in the table, so this and the other
    // wide integer below serve only names that merely begin that way.
    if (rest.starts_with("__int64"))
        return Primitive<long long>::staticPrototype().clone();
    if (rest.starts_with("unsigned __int64"))
        return Primitive<unsigned long long>::staticPrototype().clone();
    return nullptr;
}

// Tries the exact names first, then the prefixes; null means unknown. "Primitive(unsigned int)" is
// not in the table, so its first 10 characters are cut off and "unsigned int)" goes to
// primitiveByPrefix.
std::unique_ptr<Property> createByClassName(std::string_view name)
{
    for (const NamedPrototype& entry : namedPrototypes())
        if (entry.name == name)
            return entry.prototype().clone();
    constexpr std::string_view primitive = "Primitive(";
    if (name.starts_with(primitive))
        return primitiveByPrefix(name.substr(primitive.size()));
    return nullptr;
}

void writeCount(std::ostream& out, std::uint64_t count)
{
    // The largest 64-bit count has 20 digits. to_chars adds no terminator and no digit grouping,
    // so the length comes from result.ptr.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, count);
    out.write(text, result.ptr - text);
}

}  // namespace

FormalProperties::FormalProperties(const FormalProperties& other)
{
    // Entries are held by unique_ptr and cannot be copied as they are; clone keeps the class and
    // value of each.
    properties_.reserve(other.properties_.size());
    for (const auto& property : other.properties_)
        properties_.push_back(property->clone());
}

FormalProperties::~FormalProperties()
{
    try {
        // Clears the vector directly, so the end of a list does not count as a change.
        properties_.clear();
    } catch (...) {
    }
}

// Which values a set holds decides what is drawn as much as the values do: a change of either
// counts in Property::changeCount.
void FormalProperties::clear()
{
    properties_.clear();
    Property::noteChange();
}

FormalProperties& FormalProperties::add(const Property& prototype)
{
    // The caller keeps its prototype. A class may be added twice; indexOf and find then report the
    // first entry.
    properties_.push_back(prototype.clone());
    Property::noteChange();
    return *this;
}

void FormalProperties::addByClassName(const std::string& name)
{
    std::unique_ptr<Property> property = createByClassName(name);
    // Checked before the list is touched, so an unknown name leaves it as it was.
    if (!property)
        throw std::runtime_error("Unknown property " + boundedText(name));
    properties_.push_back(std::move(property));
    Property::noteChange();
}

// The list keeps ownership. The pointer survives later additions, since only the unique_ptrs move
// when the vector grows, but not clear().
Property* FormalProperties::getProperty(std::uint64_t position) const
{
    if (position >= properties_.size())
        throw std::logic_error(propertyDoesNotExist);
    return properties_[position].get();
}

std::uint64_t FormalProperties::indexOf(const Property& sample) const
{
    const std::type_info& wanted = typeid(sample);
    std::uint64_t position = 0;
    for (const auto& entry : properties_) {
        // typeid of a reference gives the object's dynamic class. In a list of Int, X, Y a sample
        // X gives 1, although the Int before it is X's base.
        const Property& property = *entry;
        if (typeid(property) == wanted)
            return position;
        ++position;
    }
    return position;
}

void FormalProperties::readText(std::istream& in)
{
    const char separator = listSeparator();
    std::string token;
    readRawToken(in, separator, token);
    unsigned long long count = 0;
    try {
        count = readValue<unsigned long long>(token);
    } catch (const std::runtime_error&) {
        // Replaces the parser's message with one that names the failing part.
        throw std::runtime_error("Failed to read formal properties count");
    }
    std::string name;
    // With ';' as separator a list of two reads as 2;"X";"Weight";# and an empty one as 0;#. If a
    // name is unknown, the entries appended before it stay.
    for (unsigned long long i = 0; i < count; ++i) {
        in.get();  // the opening quote, whatever it is
        readRawToken(in, '"', name);
        // Takes what lies between the closing quote and the separator, normally nothing, so that
        // the next get() meets the next opening quote.
        readRawToken(in, separator, token);
        addByClassName(name);
    }
    expectLine(in, "#");
}

std::ostream& FormalProperties::writeText(std::ostream& out) const
{
    const char separator = listSeparator();
    writeCount(out, properties_.size());
    for (const auto& property : properties_) {
        out.put(separator);
        out.put('"');
        out << property->className();
        out.put('"');
    }
    out.put(separator);
    out.put('#');
    return out;
}

// Only element children name classes; text and comment nodes between them are skipped.
void FormalProperties::readXml(const TiXmlElement& element)
{
    const char* countText = element.Attribute("Count");
    // Without the attribute the element adds nothing.
    if (countText == nullptr)
        return;
    int count = 0;
    parseValue<int>(countText, count);  // atoi: the leading number, else 0
    const TiXmlElement* child = element.FirstChildElement();
    // A negative or non-numeric Count runs no turn, and children beyond Count are ignored. Too few
    // children raise an error after those present have been added.
    for (int i = 0; i < count; ++i) {
        if (child == nullptr)
            throw std::runtime_error("Error reading formal properties");
        addByClassName(child->ValueStr());
        child = child->NextSiblingElement();
    }
}

void FormalProperties::writeXml(TiXmlElement& element) const
{
    // readXml relies on this number to know how many children to take.
    element.SetAttribute("Count", std::to_string(properties_.size()));
    for (const auto& property : properties_)
        appendElement(element, property->className().c_str());
}

}  // namespace bx
