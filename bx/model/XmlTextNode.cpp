#include "bx/model/XmlTextNode.h"

#include <tinyxml.h>

namespace bx {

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
    return !text.empty() && (skippedByReader(text) || text.find("&#x") != std::string_view::npos);
}

}  // namespace

const char* xmlTextProblem(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return "contains a NUL character";
    if (!needsCdata(text))
        return nullptr;
    // A CDATA section holds its text as it stands: a line end in it is read as a line feed.
    if (text.find('\r') != std::string_view::npos)
        return skippedByReader(text) ? "is only white space with a carriage return, which XML does not keep"
                                     : "contains \"&#x\" and a carriage return, which XML does not keep together";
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

}  // namespace bx
