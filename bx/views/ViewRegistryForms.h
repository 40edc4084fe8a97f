// The whole-registry text and XML forms that the vertex and the edge view factory share, and the
// int field reader of the view descriptions.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/XmlTree.h"
#include "bx/views/View.h"

namespace bx::viewregistry {

// One field up to the list separator parsed as a decimal int; a field of 50 or more characters fails
// like a bad number ("Failed to read a value of type 'int'").
int readIntField(std::istream& in);

// Skips the rest of the current line.
void skipLine(std::istream& in);

// The default view id, the count and a line end (the stream is flushed), then one description per line.
template <class ViewT>
void writeText(std::ostream& out, int defaultId, const std::vector<std::unique_ptr<ViewT>>& views)
{
    const char sep = listSeparator();
    out << defaultId << sep << views.size() << sep << '\n';
    out.flush();
    for (const auto& view : views) {
        view->writeText(out);
        out << '\n';
    }
}

// The default id attribute, then one View child element per view, in registry order.
template <class ViewT>
void writeXml(TiXmlElement* element, const char* defaultIdAttribute, int defaultId,
              const std::vector<std::unique_ptr<ViewT>>& views)
{
    element->SetAttribute(defaultIdAttribute, defaultId);
    for (const auto& view : views)
        view->writeXml(&appendElement(*element, "View"));
}

// Reads the header written by writeText into `defaultId`, then `count` descriptions with readView
// (istream& -> view with one reference, or null for an unknown class, whose line is skipped). The
// views are registered (or found) as a side effect; the reference read for each is dropped.
template <class ReadView> void readText(std::istream& in, int& defaultId, ReadView readView)
{
    const int id = readIntField(in);
    const int count = readIntField(in);
    skipLine(in);
    defaultId = id;
    for (int i = 0; i < count; ++i) {
        if (View* view = readView(in))
            view->release();
        else
            skipLine(in);
    }
}

}  // namespace bx::viewregistry
