/*
 * Hands out shared straight edge views, making the view of a colour on first demand, and turns
 * numeric text, named text and XML descriptions into such views. The three readers check the class
 * id, work out a colour and end in getStraightEdgeView, the one place that registers a view. The
 * registry vector owns the views, while the per-colour table points into it for reuse.
 */
#include "bx/views/EdgeViewFactory.h"

#include <ostream>
#include <stdexcept>
#include <tinyxml.h>

#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/views/StraightEdgeView.h"
#include "bx/views/ViewFactories.h"
#include "bx/views/ViewRegistryForms.h"
#include "bx/model/support/XmlTree.h"

namespace bx {

namespace {

constexpr int straightClassId = 1;

using viewregistry::readIntField;

}  // namespace

EdgeViewFactory::EdgeViewFactory() = default;

EdgeViewFactory::~EdgeViewFactory()
{
    // Views are deleted in registry order.
    for (auto& view : views_)
        view.reset();
}

EdgeViewFactory* EdgeViewFactory::instance()
{
    return &ViewFactories::current().edgeViews();
}

EdgeView* EdgeViewFactory::getStraightEdgeView(int color)
{
    // The range test must come first because the colour indexes the table; a colour outside it
    // falls through to the constructor, which throws before anything is registered.
    if (color >= 0 && color < static_cast<int>(byColor_.size()) && byColor_[color]) {
        byColor_[color]->addRef();
        return byColor_[color];
    }
    auto view = std::make_unique<StraightEdgeView>(color);  // checks the colour
    // The id is the registry size before the push, so the first view gets 0 and getView can use an
    // id directly as an index.
    view->setId(static_cast<int>(views_.size()));
    views_.push_back(std::move(view));
    EdgeView* registered = views_.back().get();
    byColor_[color] = registered;
    registered->addRef();
    return registered;
}

EdgeView* EdgeViewFactory::getView(int id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= views_.size())
        return nullptr;
    return views_[id].get();
}

void EdgeViewFactory::resetViewCaches()
{
    for (auto& view : views_)
        view->resetPropertyCache();
}

EdgeView* EdgeViewFactory::readViewText(std::istream& in)
{
    if (readIntField(in) != straightClassId)
        return nullptr;
    return getStraightEdgeView(StraightEdgeView::readParametersText(in));
}

EdgeView* EdgeViewFactory::readNamedViewText(std::istream& in)
{
    if (readIntField(in) != straightClassId)
        return nullptr;
    std::string name;
    readToken(in, listSeparator(), name);
    if (name.size() >= 50)
        throw std::runtime_error(unknownStraightEdgeView);
    const int color = StraightEdgeView::colorFromName(name.c_str());
    // The closing line is checked before the view is requested, so a malformed description
    // registers nothing.
    expectLine(in, "#");
    return getStraightEdgeView(color);
}

EdgeView* EdgeViewFactory::readViewXml(TiXmlElement* view)
{
    const char* classText = view ? view->Attribute("ClassId") : nullptr;
    // A null element or a missing ClassId leaves 0, which fails the comparison below, so view is
    // not dereferenced after it.
    int classId = 0;
    if (classText)
        parseValue<int>(classText, classId);
    if (classId != straightClassId)
        return nullptr;
    const char* name = xmltext::textOf(view->FirstChildElement("Color"));
    return getStraightEdgeView(StraightEdgeView::colorFromName(name));
}

void EdgeViewFactory::writeText(std::ostream& out)
{
    viewregistry::writeText(out, defaultViewId_, views_);
}

void EdgeViewFactory::writeXml(TiXmlElement* element)
{
    viewregistry::writeXml(element, "DefaultEdgeViewId", defaultViewId_, views_);
}

void EdgeViewFactory::readText(std::istream& in)
{
    viewregistry::readText(in, defaultViewId_, [this](std::istream& is) { return readViewText(is); });
}

void EdgeViewFactory::readXml(TiXmlElement* /*element*/) {}

}  // namespace bx
