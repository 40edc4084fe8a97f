// Fuzzes the view factories' description readers: the first byte picks the reader, the rest is the
// description. Every view read must write descriptions that read back to the same shared view, or
// refuse a form that cannot hold it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <tinyxml.h>

#include "bx/model/files/AtomicFile.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"

namespace {

constexpr std::size_t maxInput = 4096;
constexpr int maxDescriptions = 64;

// A reader failing on what the writer wrote is a finding as well.
template <class ReadBack> void expectSameView(const void* view, ReadBack readBack)
{
    try {
        if (readBack() != view)
            std::abort();
    } catch (const std::exception&) {
        std::abort();
    }
}

// A view that a writer refuses (a name its form cannot hold) is no finding; whatever a writer
// writes must read back to the same shared view, the XML also through the printer and parser.
template <class Factory, class ViewT> void checkRoundTrip(Factory& factory, ViewT* view)
{
    if (!view)
        return;
    std::ostringstream out;
    bool written = true;
    try {
        view->writeText(out);
    } catch (const std::runtime_error&) {
        written = false;
    }
    if (written) {
        std::istringstream in(out.str() + "\n");
        expectSameView(view, [&] { return factory.readViewText(in); });
    }
    TiXmlElement element("View");
    try {
        view->writeXml(&element);
    } catch (const std::runtime_error&) {
        return;
    }
    expectSameView(view, [&] { return factory.readViewXml(&element); });
    TiXmlPrinter printer;
    element.Accept(&printer);
    std::string printed = printer.Str();
    bx::normaliseLineEnds(printed);
    TiXmlDocument document;
    document.Parse(printed.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.RootElement())
        std::abort();
    expectSameView(view, [&] { return factory.readViewXml(document.RootElement()); });
}

template <class Factory, class Read> void readAll(Factory& factory, const std::string& text, Read read)
{
    std::istringstream in(text);
    for (int i = 0; i < maxDescriptions && in; ++i) {
        try {
            checkRoundTrip(factory, (factory.*read)(in));
        } catch (const std::exception&) {
            return;
        }
    }
}

template <class Factory> void readXml(Factory& factory, const std::string& text)
{
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error() || !doc.RootElement())
        return;
    try {
        checkRoundTrip(factory, factory.readViewXml(doc.RootElement()));
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > maxInput)
        return 0;
    bx::ensureXmlWhiteSpaceKept();
    bx::ViewFactories factories;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& vertices = factories.vertexViews();
    auto& edges = factories.edgeViews();
    switch (data[0] % 6) {
    case 0: readAll(vertices, text, &bx::VertexViewFactory::readViewText); break;
    case 1: readAll(vertices, text, &bx::VertexViewFactory::readNamedViewText); break;
    case 2: readXml(vertices, text); break;
    case 3: readAll(edges, text, &bx::EdgeViewFactory::readViewText); break;
    case 4: readAll(edges, text, &bx::EdgeViewFactory::readNamedViewText); break;
    default: readXml(edges, text); break;
    }
    return 0;
}
