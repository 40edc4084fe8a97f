// Checks that keep hostile XML away from TinyXML's recursive parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bx {

struct XmlLimits {
    // Real files nest about six levels deep; TinyXML recurses once per level.
    std::size_t maxDepth = 256;
    // TinyXML looks up every attribute among the element's earlier ones (quadratic).
    std::size_t maxAttributes = 256;
    // No fixed cap by default: a load checks the file's size against the memory it needs.
    std::size_t maxBytes = SIZE_MAX;
};

// Raises std::runtime_error when `text` is larger than limits.maxBytes, is not valid UTF-8,
// nests elements deeper than limits.maxDepth or gives one element more than
// limits.maxAttributes attributes. The nesting is measured without recursion, following
// TinyXML's own reading of elements, comments, CDATA sections, declarations and other
// markup, up to the first point where TinyXML would stop with an error. Text up to the first
// NUL counts, as for TinyXML.
void checkXmlLimits(std::string_view text, const XmlLimits& limits = {});

}  // namespace bx
