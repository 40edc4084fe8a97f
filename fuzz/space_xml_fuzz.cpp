// Every input either loads as an XML space file or raises a std::exception; what loads can be
// printed again.
#include "SpaceFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses whether a graph view takes part.
    const bool withView = size > 0 && (data[0] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
    spacefuzz::Document document;
    bx::GraphViewBase* view = withView ? &document.view : nullptr;
    try {
        document.space.parseXml(std::move(text), view);
        document.space.printXml("fuzz", view);
    } catch (const std::exception&) {
    }
    return 0;
}
