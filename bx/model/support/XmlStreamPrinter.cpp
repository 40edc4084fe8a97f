#include "bx/model/support/XmlStreamPrinter.h"

namespace bx {

XmlStreamPrinter::XmlStreamPrinter(Sink sink, std::size_t chunkBytes) : sink_(std::move(sink)), chunkBytes_(chunkBytes)
{
}

bool XmlStreamPrinter::VisitEnter(const TiXmlDocument&)
{
    return true;
}

bool XmlStreamPrinter::VisitExit(const TiXmlDocument&)
{
    return true;
}

bool XmlStreamPrinter::VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute)
{
    indent();
    put("<");
    put(element.ValueStr());
    for (const TiXmlAttribute* attribute = firstAttribute; attribute != nullptr; attribute = attribute->Next()) {
        encoded_.clear();
        attribute->Print(nullptr, 0, &encoded_);
        put(" ");
        put(encoded_);
    }
    const TiXmlNode* first = element.FirstChild();
    if (first == nullptr) {
        put(" />");
        lineBreak();
    } else {
        put(">");
        if (first->ToText() != nullptr && element.LastChild() == first && !first->ToText()->CDATA())
            simpleText_ = true;
        else
            lineBreak();
    }
    ++depth_;
    return true;
}

bool XmlStreamPrinter::VisitExit(const TiXmlElement& element)
{
    --depth_;
    if (element.FirstChild() == nullptr)
        return true;
    if (simpleText_)
        simpleText_ = false;
    else
        indent();
    put("</");
    put(element.ValueStr());
    put(">");
    lineBreak();
    return true;
}

bool XmlStreamPrinter::Visit(const TiXmlText& text)
{
    if (text.CDATA()) {
        indent();
        put("<![CDATA[");
        put(text.ValueStr());
        put("]]>");
        lineBreak();
        return true;
    }
    encoded_.clear();
    TiXmlBase::EncodeString(text.ValueTStr(), &encoded_);
    if (simpleText_) {
        put(encoded_);
    } else {
        indent();
        put(encoded_);
        lineBreak();
    }
    return true;
}

bool XmlStreamPrinter::Visit(const TiXmlDeclaration& declaration)
{
    indent();
    encoded_.clear();
    declaration.Print(nullptr, 0, &encoded_);
    put(encoded_);
    lineBreak();
    return true;
}

bool XmlStreamPrinter::Visit(const TiXmlComment& comment)
{
    indent();
    put("<!--");
    put(comment.ValueStr());
    put("-->");
    lineBreak();
    return true;
}

bool XmlStreamPrinter::Visit(const TiXmlUnknown& unknown)
{
    indent();
    put("<");
    put(unknown.ValueStr());
    put(">");
    lineBreak();
    return true;
}

void XmlStreamPrinter::finish()
{
    if (!buffer_.empty())
        sink_(buffer_);
    buffer_.clear();
}

void XmlStreamPrinter::indent()
{
    for (int i = 0; i < depth_; ++i)
        put("    ");
}

void XmlStreamPrinter::lineBreak()
{
    put("\n");
}

void XmlStreamPrinter::put(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= chunkBytes_) {
        sink_(buffer_);
        buffer_.clear();
    }
}

std::string printXmlTree(const TiXmlNode& node)
{
    std::string text;
    XmlStreamPrinter printer([&](std::string_view piece) { text.append(piece); });
    node.Accept(&printer);
    printer.finish();
    return text;
}

}  // namespace bx
