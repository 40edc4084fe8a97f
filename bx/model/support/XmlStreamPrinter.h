// TinyXML's document printer, writing its text in chunks instead of into one string.
#pragma once

#include "bx/model/support/XmlPieces.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tinyxml.h>
#include <vector>

namespace bx {

// Prints a TinyXML tree exactly as TiXmlPrinter does (four blanks of indent per level, "\n"
// after each line, an element with one plain text child on one line), handing the text to
// `sink` in pieces of about `chunkBytes`. Call finish() after Accept to hand over the rest.
// As XmlPieces it prints a document given piece by piece exactly as the whole tree would print:
// an opened element's start tag waits for its first child, so that one without children still
// prints as an empty element.
class XmlStreamPrinter : public TiXmlVisitor, public XmlPieces {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit XmlStreamPrinter(Sink sink, std::size_t chunkBytes = std::size_t{1} << 20);

    bool VisitEnter(const TiXmlDocument& document) override;
    bool VisitExit(const TiXmlDocument& document) override;
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
    bool VisitExit(const TiXmlElement& element) override;
    bool Visit(const TiXmlDeclaration& declaration) override;
    bool Visit(const TiXmlText& text) override;
    bool Visit(const TiXmlComment& comment) override;
    bool Visit(const TiXmlUnknown& unknown) override;

    void open(const TiXmlElement& element) override;
    void close() override;
    void add(const TiXmlNode& node) override;

    void finish();

private:
    // Appends the indent, '<', the name and the attributes of `element`.
    void appendStartTag(std::string& out, const TiXmlElement& element) const;
    // The start tag of the innermost opened element, when it still waits for its first child.
    void printWaitingStart();
    void indent();
    void lineBreak();
    void put(std::string_view text);

    Sink sink_;
    std::size_t chunkBytes_;
    std::string buffer_;
    std::string encoded_;
    int depth_ = 0;
    bool simpleText_ = false;
    std::vector<std::string> openNames_;
    std::string waitingStart_;
    bool startWaits_ = false;
};

// The printed text of `node` (a document or any subtree), as TiXmlPrinter gives it.
std::string printXmlTree(const TiXmlNode& node);

}  // namespace bx
