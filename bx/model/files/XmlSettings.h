// Process-wide TinyXML settings.
#pragma once

namespace bx {

// Turns TinyXML's white-space condensing off, once for the process, so that XML text is read as
// written. Every XML reader and writer calls it before parsing or building a document.
void ensureXmlWhiteSpaceKept();

}  // namespace bx
