// Text nodes that TinyXML reads back exactly as they were written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TiXmlText;

namespace bx {

// Why an element's text written with makeXmlText would not read back as `text`, or null.
const char* xmlTextProblem(std::string_view text);

// A text node for `text`. TinyXML's reader drops a text made only of white space (and of the
// byte-order marks U+FEFF and U+FFFE/U+FFFF that it skips with it), and its printer passes
// "&#x" through unescaped: such a text goes into a CDATA section, which is read back as it
// stands. Other texts are plain text nodes.
std::unique_ptr<TiXmlText> makeXmlText(const std::string& text);

}  // namespace bx
