// Small helpers for the views' XML descriptions: text children written and read in order.
#pragma once

#include <string>

class TiXmlElement;

namespace bx::xmltext {

// Appends <name>text</name> to `parent`.
void addTextChild(TiXmlElement* parent, const char* name, const std::string& text);

// The text of the element's first child node when that is a text node; null otherwise.
const char* textOf(const TiXmlElement* element);

// Reads children by name, each searched among the siblings after the one found before it.
class OrderedChildren {
public:
    // `owner` names the reader in error messages, e.g. "bx::DotView".
    OrderedChildren(TiXmlElement* parent, const char* owner);

    // The next child called `name`; std::runtime_error when there is none or it holds no text.
    std::string text(const char* name);
    // As text(), but an element without text gives the empty string; still an error when missing.
    std::string optionalText(const char* name);

private:
    TiXmlElement* next(const char* name);

    TiXmlElement* parent_;
    TiXmlElement* previous_ = nullptr;
    const char* owner_;
};

}  // namespace bx::xmltext
