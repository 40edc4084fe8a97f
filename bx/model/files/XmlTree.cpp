/*
 * Writes child elements that hold plain text and reads them back in document order.
 * OrderedChildren keeps the last child it found and searches only behind it, so names must be
 * asked for in the order they stand in the file.
 */
#include "bx/model/files/XmlTree.h"

#include <stdexcept>
#include <tinyxml.h>

namespace bx::xmltext {

void addTextChild(TiXmlElement* parent, const char* name, const std::string& text)
{
    TiXmlElement child(name);
    // InsertEndChild stores a copy, so the temporary text and the local element may die
    // afterwards.
    child.InsertEndChild(TiXmlText(text));
    parent->InsertEndChild(child);
}

const char* textOf(const TiXmlElement* element)
{
    const TiXmlNode* first = element ? element->FirstChild() : nullptr;
    const TiXmlText* text = first ? first->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

OrderedChildren::OrderedChildren(TiXmlElement* parent, const char* owner) : parent_(parent), owner_(owner)
{
    if (!parent_)
        throw std::runtime_error(std::string("Error in ") + owner_ + " : missing XML view element");
}

TiXmlElement* OrderedChildren::next(const char* name)
{
    // With siblings a, b, a, asking twice for "a" gives the first and then the third; b is then
    // behind the cursor and no longer found.
    TiXmlElement* child = previous_ ? previous_->NextSiblingElement(name) : parent_->FirstChildElement(name);
    if (!child)
        throw std::runtime_error(std::string("Error in ") + owner_ + " : missing XML element " + name);
    previous_ = child;
    return child;
}

std::string OrderedChildren::text(const char* name)
{
    const char* value = textOf(next(name));
    if (!value)
        throw std::runtime_error(std::string("Error in ") + owner_ + " : empty XML element " + name);
    return value;
}

std::string OrderedChildren::optionalText(const char* name)
{
    const char* value = textOf(next(name));
    return value ? value : "";
}

}  // namespace bx::xmltext
