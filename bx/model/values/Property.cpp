/*
 * Supplies the defaults that concrete property classes inherit. The XML methods go through the
 * virtual parseToken and appendText, so a class that overrides those two gets XML reading and
 * writing without further code.
 */
#include "bx/model/values/Property.h"

#include "bx/model/support/XmlTree.h"

#include <ostream>
#include <stdexcept>
#include <tinyxml.h>

namespace bx {

Property& Property::assign(const Property&)
{
    throw std::logic_error("Unknown property");
}

void Property::write(std::ostream&) const {}

void Property::read(std::istream&, char) {}

void Property::readXml(const TiXmlElement& element)
{
    const TiXmlNode* child = element.FirstChild();
    // ToText gives null for an element or comment node, which leaves the value as it is.
    if (child == nullptr || child->ToText() == nullptr)
        return;
    const std::string& text = child->ValueStr();
    // Without a line break find returns npos and substr keeps the whole text; "12\n34" yields
    // "12".
    parseToken(std::string_view(text).substr(0, text.find('\n')));
}

void Property::writeXml(TiXmlElement& element) const
{
    appendNode(element, makeXmlText(toText()));
}

const std::string& Property::className() const
{
    static const std::string name = "Unknown property";
    return name;
}

const std::string& Property::valueTypeName() const
{
    static const std::string name;
    return name;
}

const std::string& Property::typeName() const
{
    static const std::string name = "class bx::Property";
    return name;
}

bool Property::isSystem() const
{
    return false;
}

void Property::parseToken(std::string_view) {}

void Property::appendText(std::string&) const {}

std::string Property::toText() const
{
    std::string text;
    appendText(text);
    return text;
}

}  // namespace bx
