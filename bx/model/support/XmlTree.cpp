/*
 * Builds and reads TinyXML trees. New nodes are handed to their parent, which owns them from then
 * on. One CDATA decision serves both the check that names why a text cannot be kept and the
 * function that makes the text node; making a node does not run the check. Reading uses a number
 * parser that clamps to the range of long long, and a cursor that moves strictly forward through a
 * parent's children and throws when a wanted element is missing.
 */
#include "bx/model/support/XmlTree.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tinyxml.h>

namespace bx {

TiXmlElement& appendElement(TiXmlNode& parent, const char* name)
{
    return *parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

void appendNode(TiXmlNode& parent, std::unique_ptr<TiXmlNode> node)
{
    parent.LinkEndChild(node.release());
}

namespace {

bool isXmlSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Only white space and the marks that TinyXML skips with it, so that its reader keeps no text.
bool skippedByReader(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isXmlSpace(c)) {
            ++i;
            continue;
        }
        // Fewer than three bytes left cannot form one of the marks, and this test keeps the reads
        // below inside the text.
        if (c != 0xEF || text.size() - i < 3)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (!((second == 0xBB && third == 0xBF) || (second == 0xBF && (third == 0xBE || third == 0xBF))))
            return false;
        i += 3;
    }
    return true;
}

bool needsCdata(std::string_view text)
{
    // Empty text is excluded because skippedByReader accepts it as well. TinyXML writes "&#x"
    // unescaped, as the start of a character reference, so such text only survives in a CDATA
    // section.
    return !text.empty() && (skippedByReader(text) || text.find("&#x") != std::string_view::npos);
}

}  // namespace

const char* xmlTextProblem(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return "contains a NUL character";
    // The remaining limits apply to CDATA alone; ordinary text is escaped and may hold "]]>" or a
    // carriage return.
    if (!needsCdata(text))
        return nullptr;
    // A CDATA section holds its text as it stands: a line end in it is read as a line feed.
    if (text.find('\r') != std::string_view::npos)
        return skippedByReader(text) ? "is only white space with a carriage return, which XML does not keep"
                                     : "contains \"&#x\" and a carriage return, which XML does not keep together";
    // "]]>" would end the section early. Text of only white space cannot contain it, so the
    // message needs to name just "&#x".
    if (text.find("]]>") != std::string_view::npos)
        return "contains \"&#x\" and \"]]>\", which XML does not keep together";
    return nullptr;
}

std::unique_ptr<TiXmlText> makeXmlText(const std::string& text)
{
    auto node = std::make_unique<TiXmlText>(text);
    node->SetCDATA(needsCdata(text));
    return node;
}

long long xmlNumberAttribute(const TiXmlElement& element, const char* name)
{
    // A missing attribute and one without digits both give 0, and characters behind the number are
    // ignored.
    const char* text = element.Attribute(name);
    if (text == nullptr)
        return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // The magnitude stops at limit + 1, one past the largest long long, before it can wrap.
    constexpr unsigned long long limit = std::numeric_limits<long long>::max();
    unsigned long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const unsigned digit = static_cast<unsigned>(*text - '0');
        // Once at limit + 1 the value stays there. Up to (limit + 1) / 10 the product still fits
        // 64 unsigned bits, and min cuts it back.
        magnitude = magnitude > (limit + 1) / 10 ? limit + 1 : std::min(magnitude * 10 + digit, limit + 1);
    }
    // limit + 1 stands for the minimum itself and for all below it; it is returned directly
    // because it does not fit a long long to be negated.
    if (negative)
        return magnitude > limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    return magnitude > limit ? std::numeric_limits<long long>::max() : static_cast<long long>(magnitude);
}

const TiXmlElement* firstChildElement(const TiXmlNode& parent)
{
    return parent.FirstChildElement();
}

const TiXmlElement* nextElement(const TiXmlElement& element)
{
    return element.NextSiblingElement();
}

bool isXmlNameStart(unsigned char c)
{
    // Bytes from 127 up are let through, so the bytes of a multi-byte UTF-8 character pass one by
    // one.
    return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isXmlNameChar(unsigned char c)
{
    return isXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool isXmlName(std::string_view name)
{
    // The first character has the stricter rule: "a:b" is a name, ":a" and "1a" are not.
    if (name.empty() || !isXmlNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!isXmlNameChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace bx

namespace bx::xmltext {

void addTextChild(TiXmlElement* parent, const char* name, const std::string& text)
{
    appendNode(appendElement(*parent, name), makeXmlText(text));
}

const char* textOf(const TiXmlElement* element)
{
    // Null when the element is null, has no child or begins with something other than text. The
    // returned pointer belongs to the node.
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
    // The search starts behind the last child returned and skips other names, so calls must follow
    // document order: with children A, B, C, asking for C and then B throws.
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
    // Only the text is optional here; a missing element still throws in next().
    const char* value = textOf(next(name));
    return value ? value : "";
}

}  // namespace bx::xmltext
