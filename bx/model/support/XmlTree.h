// Helpers for TinyXML element trees shared by the space and the views: building a tree, reading
// attributes and children, and the XML name rule.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TiXmlElement;
class TiXmlNode;
class TiXmlText;

namespace bx {

// The one way to build a tree: each node is linked to its parent as soon as it is made, so the
// parent owns it from then on.
// Appends a new element called `name` to `parent` and returns it.
TiXmlElement& appendElement(TiXmlNode& parent, const char* name);
// Appends `node` (text, comment, declaration, processing instruction) to `parent`.
void appendNode(TiXmlNode& parent, std::unique_ptr<TiXmlNode> node);

// Why an element's text written with makeXmlText would not read back as `text`, or null.
const char* xmlTextProblem(std::string_view text);

// A text node for `text`. TinyXML's reader drops a text made only of white space (and of the
// byte-order marks U+FEFF and U+FFFE/U+FFFF that it skips with it), and its printer passes
// "&#x" through unescaped: such a text goes into a CDATA section, which is read back as it
// stands. Other texts are plain text nodes.
std::unique_ptr<TiXmlText> makeXmlText(const std::string& text);

// The attribute as C's strtol reads it in base 10 (leading blanks and sign, digits up to the
// first other character, 0 without digits or without the attribute), limited to 64 bits.
// Locale-free.
long long xmlNumberAttribute(const TiXmlElement& element, const char* name);

// The first child of `parent` that is an element, and the next element after `element`;
// comments and text are passed over.
const TiXmlElement* firstChildElement(const TiXmlNode& parent);
const TiXmlElement* nextElement(const TiXmlElement& element);

// TinyXML's name rule: a name starts with a letter or '_' and goes on with letters, digits,
// '-', '.' and ':'; every byte from 127 up counts as a letter.
bool isXmlNameStart(unsigned char c);
bool isXmlNameChar(unsigned char c);
// Whether TinyXML reads `name` back as one element name.
bool isXmlName(std::string_view name);

}  // namespace bx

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
