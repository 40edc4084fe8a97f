// bx::Element: the interface of everything that a graph holds.
#pragma once

#include <iosfwd>

class TiXmlNode;

namespace bx {

class Visitor;

class Element {
public:
    // Calls the visitor back with the element's own kind of visit.
    virtual void accept(Visitor& visitor) = 0;
    virtual ~Element() = default;
    // The element's one-line text record (no line end).
    virtual void writeText(std::ostream& out) const = 0;
    // Appends the element's XML record to `parent`.
    virtual void writeXml(TiXmlNode& parent) const = 0;
};

}  // namespace bx
