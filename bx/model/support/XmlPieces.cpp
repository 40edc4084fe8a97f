/*
 * Appends the pieces of an XML document to a TinyXML tree, with open_ as the stack of nodes being
 * filled and its last entry receiving what comes next.
 */
#include "bx/model/support/XmlPieces.h"

#include <stdexcept>
#include <tinyxml.h>

namespace bx {

void XmlPieces::addBuilt(const std::function<void(TiXmlElement& parent)>& build)
{
    TiXmlElement scratch("");
    build(scratch);
    for (const TiXmlNode* node = scratch.FirstChild(); node != nullptr; node = node->NextSibling())
        add(*node);
}

XmlTreePieces::XmlTreePieces(TiXmlNode& root) : open_{&root} {}

void XmlTreePieces::open(const TiXmlElement& element)
{
    open_.push_back(open_.back()->LinkEndChild(element.Clone()));
}

void XmlTreePieces::close()
{
    // The root stays at the bottom of the stack, so a single entry means nothing is open.
    if (open_.size() < 2)
        throw std::logic_error("XmlTreePieces: close() without open()");
    open_.pop_back();
}

void XmlTreePieces::add(const TiXmlNode& node)
{
    open_.back()->LinkEndChild(node.Clone());
}

}  // namespace bx
