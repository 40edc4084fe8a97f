/*
 * Prints TinyXML nodes as indented text that gathers in buffer_ and goes to the sink in chunks.
 * Two routes share this output state: Accept walks a finished tree through the VisitEnter, Visit
 * and VisitExit callbacks, while open, add and close take the document step by step and use that
 * walk for whole subtrees. depth_ holds the current indent level on both routes. finish must come
 * last, since text below the chunk size stays in buffer_ until then.
 */
#include "bx/model/support/XmlStreamPrinter.h"

#include <stdexcept>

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

void XmlStreamPrinter::appendStartTag(std::string& out, const TiXmlElement& element) const
{
    for (int i = 0; i < depth_; ++i)
        out.append("    ");
    out.append("<");
    out.append(element.ValueStr());
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        out.append(" ");
        attribute->Print(nullptr, 0, &out);
    }
}

bool XmlStreamPrinter::VisitEnter(const TiXmlElement& element, const TiXmlAttribute*)
{
    // Scratch space shared by the callbacks; put copies it into buffer_, so the next callback may
    // overwrite it.
    encoded_.clear();
    appendStartTag(encoded_, element);
    put(encoded_);
    const TiXmlNode* first = element.FirstChild();
    if (first == nullptr) {
        put(" />");
        lineBreak();
    } else {
        put(">");
        // A sole plain text child keeps both tags and the text on one line, as in <a>x</a>. One
        // flag does without a stack: such an element has no child elements, so its own VisitExit
        // clears the flag before another element starts.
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
    // VisitEnter already ended a childless element with " />", so only the depth is restored.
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

void XmlStreamPrinter::open(const TiXmlElement& element)
{
    // This element may be the first child of the one opened before it, whose start tag then has to
    // come out first.
    printWaitingStart();
    openNames_.push_back(element.ValueStr());
    if (element.FirstChild() == nullptr) {
        // Printed at the first child, or as an empty element at close().
        waitingStart_.clear();
        appendStartTag(waitingStart_, element);
        startWaits_ = true;
        return;
    }
    encoded_.clear();
    appendStartTag(encoded_, element);
    put(encoded_);
    put(">");
    lineBreak();
    ++depth_;
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling())
        child->Accept(this);
}

void XmlStreamPrinter::close()
{
    if (openNames_.empty())
        throw std::logic_error("XmlStreamPrinter: close() without open()");
    // A start tag still waiting means nothing was added; depth_ was not raised for it, so it is
    // not lowered here.
    if (startWaits_) {
        startWaits_ = false;
        put(waitingStart_);
        put(" />");
        lineBreak();
    } else {
        --depth_;
        indent();
        put("</");
        put(openNames_.back());
        put(">");
        lineBreak();
    }
    openNames_.pop_back();
}

void XmlStreamPrinter::add(const TiXmlNode& node)
{
    printWaitingStart();
    node.Accept(this);
}

void XmlStreamPrinter::printWaitingStart()
{
    if (!startWaits_)
        return;
    startWaits_ = false;
    put(waitingStart_);
    put(">");
    lineBreak();
    ++depth_;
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
    // A piece of text is not split, so a chunk can pass the limit: with chunkBytes_ 10 and 8 bytes
    // held, adding 5 hands over 13. The sink must use or copy the text during the call, because
    // the buffer is cleared right after.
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
