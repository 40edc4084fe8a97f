/*
 * Shares vertex views, so that asking twice for equal parameters gives the same object. The text
 * and XML readers turn a description into a class id and parameters, which become a Key; a hit in
 * index_ returns the view found, and a miss builds one, appends it to views_ and indexes it.
 * views_ owns the views and its positions are their ids, while index_ only points at them, so an
 * entry must not outlive its view. Icon views need an installed IconViewSupport before the first
 * request.
 */
#include "bx/views/VertexViewFactory.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <tinyxml.h>

#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/views/CircleDotView.h"
#include "bx/views/DiamondDotView.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/TriangleDotView.h"
#include "bx/views/ViewFactories.h"
#include "bx/views/ViewRegistryForms.h"

namespace bx {

namespace {

// These numbers are read from the descriptions, so changing one changes what existing text and XML
// mean. The readers test for a dot class with a range from Square to Triangle, so the four dot
// classes must stay contiguous.
enum ClassId { Square = 1, Circle = 2, Diamond = 3, Triangle = 4, Icon = 5 };

using viewregistry::readIntField;

// One field up to the list separator, quotes kept.
std::string readField(std::istream& in)
{
    std::string token;
    readRawToken(in, listSeparator(), token);
    return token;
}

// Counterpart of readField for colour and position names; it goes through readToken instead of the
// raw reader.
std::string readNameField(std::istream& in)
{
    std::string token;
    readToken(in, listSeparator(), token);
    return token;
}

}  // namespace

// May use only what operator== compares, because equal keys must hash alike.
std::size_t VertexViewFactory::KeyHash::operator()(const Key& key) const
{
    // splitmix64 steps over the numbers
    std::uint64_t h = 0;
    for (int v : key.numbers) {
        // The cast keeps a negative number within 32 bits: -1 adds 4294967295 instead of a
        // sign-extended 64-bit value.
        h += 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(v);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    // Dot keys have neither file nor name and skip the string hashes. The factor 31 makes the two
    // texts count differently, so swapping file and name normally changes the hash.
    if (!key.file.empty() || !key.name.empty())
        h ^= std::hash<std::u16string>()(key.file) * 31 + std::hash<std::u16string>()(key.name);
    return static_cast<std::size_t>(h);
}

VertexViewFactory::VertexViewFactory() = default;

VertexViewFactory::~VertexViewFactory()
{
    // Views are deleted in registry order.
    index_.clear();
    // A vector does not promise the order in which it destroys its elements, so the loop resets
    // them from first to last.
    for (auto& view : views_)
        view.reset();
}

VertexViewFactory* VertexViewFactory::instance()
{
    return &ViewFactories::current().vertexViews();
}

VertexView* VertexViewFactory::registerView(std::unique_ptr<VertexView> view)
{
    // The size before the append is the new view's position: with three views registered, the next
    // gets id 3. getView depends on this.
    view->setId(static_cast<int>(views_.size()));
    // Growing the vector moves the owning pointers but not the views, so the plain pointers in
    // index_ stay valid.
    views_.push_back(std::move(view));
    return views_.back().get();
}

VertexView* VertexViewFactory::getView(int id) const
{
    // Valid ids run from 0 to the size less one: with three views, 2 is found, while 3 and -1 give
    // null.
    if (id < 0 || static_cast<std::size_t>(id) >= views_.size())
        return nullptr;
    return views_[id].get();
}

VertexView* VertexViewFactory::findShared(const Key& key)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // The caller's reference is added here, as registerShared does for a new view, so callers need
    // not know which case they got. A view whose count has dropped to 0 is still found, because
    // release() does not delete it.
    found->second->addRef();
    return found->second;
}

// Expects a key that findShared has just missed; emplace would leave an existing entry unchanged.
VertexView* VertexViewFactory::registerShared(const Key& key, std::unique_ptr<VertexView> view)
{
    VertexView* registered = registerView(std::move(view));
    try {
        index_.emplace(key, registered);
    } catch (...) {
        // emplace can fail for lack of memory. The new view is still the last element, so this
        // destroys just that view and frees its id for the next one.
        views_.pop_back();  // keep the registry and its index in step
        throw;
    }
    registered->addRef();
    return registered;
}

VertexView* VertexViewFactory::getDotView(int classId, bool isFilled, DotView::DotColor color,
                                          DotView::DotColor innerColor, DotView::DotTextPos namePos,
                                          DotView::DotTextPos weightPos, int size)
{
    // A dot view fills seven of the twelve numbers and the rest stay 0. The class id is part of
    // the key, so a square and a circle with equal parameters remain separate views.
    const Key key{{classId, isFilled ? 1 : 0, color, innerColor, namePos, weightPos, size}, {}, {}};
    if (VertexView* shared = findShared(key))
        return shared;
    std::unique_ptr<VertexView> view;
    switch (classId) {
    case Square: view = std::make_unique<SquareDotView>(isFilled, color, innerColor, namePos, weightPos, size); break;
    case Circle: view = std::make_unique<CircleDotView>(isFilled, color, innerColor, namePos, weightPos, size); break;
    case Diamond: view = std::make_unique<DiamondDotView>(isFilled, color, innerColor, namePos, weightPos, size); break;
    // Callers pass only ids from Square to Triangle, so what is left here is Triangle.
    default: view = std::make_unique<TriangleDotView>(isFilled, color, innerColor, namePos, weightPos, size); break;
    }
    return registerShared(key, std::move(view));
}

VertexView* VertexViewFactory::getSquareDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                                DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size)
{
    return getDotView(Square, isFilled, color, innerColor, namePos, weightPos, size);
}

VertexView* VertexViewFactory::getCircleDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                                DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size)
{
    return getDotView(Circle, isFilled, color, innerColor, namePos, weightPos, size);
}

VertexView* VertexViewFactory::getDiamondDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                                 DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size)
{
    return getDotView(Diamond, isFilled, color, innerColor, namePos, weightPos, size);
}

VertexView* VertexViewFactory::getTriangleDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                                  DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size)
{
    return getDotView(Triangle, isFilled, color, innerColor, namePos, weightPos, size);
}

// Replacing the support destroys the earlier one but leaves registered views alone; passing null
// makes later icon requests throw.
void VertexViewFactory::setIconViewSupport(std::unique_ptr<IconViewSupport> support)
{
    iconSupport_ = std::move(support);
}

IconViewSupport& VertexViewFactory::iconSupport() const
{
    if (!iconSupport_)
        throw std::runtime_error("Error in bx::VertexViewFactory : icon views are not available");
    return *iconSupport_;
}

VertexView* VertexViewFactory::getIconView(const IconViewParameters& parameters)
{
    // Fetched before the lookup, so without support the call throws even if an equal view is
    // already registered.
    IconViewSupport& support = iconSupport();
    const IconViewParameters& p = parameters;
    // An icon view uses all twelve places, so another numeric parameter needs a larger array in
    // Key. File and name are compared as exact text: two spellings of one path give two views.
    const Key key{{Icon, p.id, p.index, p.size, p.nameColor.r, p.nameColor.g, p.nameColor.b, p.namePos, p.weightColor.r,
                   p.weightColor.g, p.weightColor.b, p.weightPos},
                  p.file,
                  p.name};
    if (VertexView* shared = findShared(key))
        return shared;
    std::unique_ptr<VertexView> view = support.makeView(parameters);
    // Tested before registration because registerView dereferences the pointer.
    if (!view)
        throw std::runtime_error("Error in bx::VertexViewFactory : icon view not made");
    return registerShared(key, std::move(view));
}

VertexView* VertexViewFactory::getIconView(const std::u16string& file, const std::u16string& name, int id, int index,
                                           int size, RgbColor nameColor, int namePos, RgbColor weightColor,
                                           int weightPos)
{
    return getIconView(IconViewParameters{file, name, id, index, size, nameColor, namePos, weightColor, weightPos});
}

void VertexViewFactory::resetViewCaches()
{
    for (auto& view : views_)
        view->resetPropertyCache();
}

VertexView* VertexViewFactory::readDotViewText(std::istream& in, int classId, bool named)
{
    // Every field and the closing "#" are read before a view is looked up or made.
    const bool isFilled = readIntField(in) != 0;
    int color, innerColor, namePos, weightPos, size;
    if (named) {
        // One statement per field fixes the reading order; as arguments of a single call the
        // fields could be read in any order.
        color = DotView::colorFromName(readNameField(in).c_str());
        innerColor = DotView::colorFromName(readNameField(in).c_str());
        namePos = DotView::textPosFromName(readNameField(in).c_str());
        weightPos = DotView::textPosFromName(readNameField(in).c_str());
        // The size goes through leadingInt here, so the length limit of readIntField does not
        // apply to it.
        size = leadingInt(readField(in));
    } else {
        color = readIntField(in);
        innerColor = readIntField(in);
        namePos = readIntField(in);
        weightPos = readIntField(in);
        size = readIntField(in);
    }
    expectLine(in, "#");
    return getDotView(classId, isFilled, static_cast<DotView::DotColor>(color),
                      static_cast<DotView::DotColor>(innerColor), static_cast<DotView::DotTextPos>(namePos),
                      static_cast<DotView::DotTextPos>(weightPos), size);
}

VertexView* VertexViewFactory::readViewText(std::istream& in)
{
    // With ';' as the separator, "2;1;0;3;1;1;10;#" selects Circle, then gives filled, colour 0,
    // inner colour 3, both positions 1 and size 10.
    const int classId = readIntField(in);
    if (classId >= Square && classId <= Triangle)
        return readDotViewText(in, classId, false);
    if (classId == Icon) {
        // Without support this throws before any icon parameter is taken from the stream.
        IconViewSupport& support = iconSupport();
        return getIconView(support.readParametersText(in, false));
    }
    // viewregistry::readText takes null as the sign to skip the rest of the line and go on.
    return nullptr;
}

VertexView* VertexViewFactory::readNamedViewText(std::istream& in)
{
    // The class id and the filled flag are numbers in this form too; only colours and positions
    // come as names.
    const int classId = readIntField(in);
    if (classId >= Square && classId <= Triangle)
        return readDotViewText(in, classId, true);
    if (classId == Icon) {
        IconViewSupport& support = iconSupport();
        return getIconView(support.readParametersText(in, true));
    }
    return nullptr;
}

VertexView* VertexViewFactory::readViewXml(TiXmlElement* view)
{
    // A null element and a missing attribute both lead to class id 0, which matches no class, so
    // the result is null.
    const char* classText = view ? view->Attribute("ClassId") : nullptr;
    const int classId = classText ? leadingInt(classText) : 0;
    if (classId >= Square && classId <= Triangle) {
        bool isFilled;
        DotView::DotColor color, innerColor;
        DotView::DotTextPos namePos, weightPos;
        int size;
        DotView::readParametersXml(view, isFilled, color, innerColor, namePos, weightPos, size);
        return getDotView(classId, isFilled, color, innerColor, namePos, weightPos, size);
    }
    if (classId == Icon) {
        IconViewSupport& support = iconSupport();
        return getIconView(support.readParametersXml(view));
    }
    return nullptr;
}

void VertexViewFactory::writeText(std::ostream& out)
{
    viewregistry::writeText(out, defaultViewId_, views_);
}

void VertexViewFactory::writeXml(TiXmlElement* element)
{
    viewregistry::writeXml(element, "DefaultVertexViewId", defaultViewId_, views_);
}

void VertexViewFactory::readText(std::istream& in)
{
    // Equal descriptions end up as one registered view, so a view's id can differ from its line
    // position in the text.
    viewregistry::readText(in, defaultViewId_, [this](std::istream& is) { return readViewText(is); });
}

void VertexViewFactory::readXml(TiXmlElement* /*element*/) {}

}  // namespace bx
