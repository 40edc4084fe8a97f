// Every input either loads as an XML space file or raises a std::exception; what loads can be
// printed again. The reader one record at a time and the whole-tree reader agree on every
// input: the same space printed, or the same error, also where its records are parsed ahead in
// batches (of a size chosen by the first byte) on a team of threads.
#include "SpaceFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// The space printed after `read`, or the error it raised.
std::string outcome(bool withView, const std::function<void(bx::Space&, bx::GraphViewBase*)>& read)
{
    spacefuzz::Document document;
    bx::GraphViewBase* view = withView ? &document.view : nullptr;
    try {
        read(document.space, view);
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
    try {
        return document.space.printXml("fuzz", view);
    } catch (const std::exception& error) {
        return std::string("loaded; print error: ") + error.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses whether a graph view takes part.
    const bool withView = size > 0 && (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
    const std::string whole =
        outcome(withView, [&](bx::Space& space, bx::GraphViewBase* view) { space.parseXml(text, view); });
    const std::string pieces =
        outcome(withView, [&](bx::Space& space, bx::GraphViewBase* view) { space.readXmlText(text, view); });
    const std::size_t batch = size > 0 ? 1 + static_cast<std::size_t>(data[0] >> 1) * 8 : 1;
    const std::string ahead = outcome(
        withView, [&](bx::Space& space, bx::GraphViewBase* view) { space.readXmlText(text, view, batch); });
    if (whole != pieces || whole != ahead) {
        std::fprintf(stderr, "whole-tree: %s\npieces: %s\nahead: %s\n", whole.c_str(), pieces.c_str(),
                     ahead.c_str());
        std::abort();
    }
    return 0;
}
