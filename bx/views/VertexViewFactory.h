// The registry of shared vertex views: hands out the registered view of a class with equal
// parameters, or makes, registers and hands out a new one; reads the three description forms.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bx/views/DotView.h"
#include "bx/views/IconViewSupport.h"

class TiXmlElement;

namespace bx {

class VertexView;

// Owns every view it made, until it is destroyed; a view's id is its place in the registry.
// The one instance belongs to the live ViewFactories context (see ViewFactories.h).
class VertexViewFactory {
public:
    VertexViewFactory();
    VertexViewFactory(const VertexViewFactory&) = delete;
    VertexViewFactory& operator=(const VertexViewFactory&) = delete;
    virtual ~VertexViewFactory();

    // The factory of the live ViewFactories context; std::logic_error when there is none.
    static VertexViewFactory* instance();

    // Whole-registry forms (no document file uses them). writeText puts one description per line so
    // that readText reads them back.
    virtual void writeText(std::ostream& out);
    virtual void writeXml(TiXmlElement* element);
    // resetPropertyCache on every registered view, in registry order.
    virtual void resetViewCaches();
    virtual void readText(std::istream& in);
    virtual void readXml(TiXmlElement* element);
    // One description in the numeric text form, the XML form and the named text form. They return the
    // shared view with one reference for the caller, or null for an unknown class id (after reading
    // only the class id). On an error nothing is registered.
    virtual VertexView* readViewText(std::istream& in);
    virtual VertexView* readViewXml(TiXmlElement* view);
    virtual VertexView* readNamedViewText(std::istream& in);

    // Sets the view's id to the number of registered views and appends it.
    VertexView* registerView(std::unique_ptr<VertexView> view);

    // The shared view of the class with these parameters, with one reference added for the caller.
    VertexView* getSquareDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                 DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size);
    VertexView* getCircleDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                 DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size);
    VertexView* getDiamondDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                  DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size);
    VertexView* getTriangleDotView(bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                                   DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size);
    // namePos and weightPos are IconView::IconTextPos codes. std::runtime_error when no icon view
    // support is installed.
    VertexView* getIconView(const std::u16string& file, const std::u16string& name, int id, int index, int size,
                            RgbColor nameColor, int namePos, RgbColor weightColor, int weightPos);
    VertexView* getIconView(const IconViewParameters& parameters);

    // The icon view class's support; until it is installed, class 5 descriptions are an error.
    void setIconViewSupport(std::unique_ptr<IconViewSupport> support);
    IconViewSupport* getIconViewSupport() const { return iconSupport_.get(); }

    std::size_t getViewCount() const { return views_.size(); }
    // The registered view with that id, or null.
    VertexView* getView(int id) const;
    int getDefaultVertexViewId() const { return defaultViewId_; }

private:
    VertexView* getDotView(int classId, bool isFilled, DotView::DotColor color, DotView::DotColor innerColor,
                           DotView::DotTextPos namePos, DotView::DotTextPos weightPos, int size);
    IconViewSupport& iconSupport() const;
    VertexView* readDotViewText(std::istream& in, int classId, bool named);

    // A view's class and parameters: the identity under which it is shared.
    struct Key {
        std::array<int, 12> numbers{};  // class id first, then the numeric parameters
        std::u16string file;
        std::u16string name;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    VertexView* findShared(const Key& key);
    VertexView* registerShared(const Key& key, std::unique_ptr<VertexView> view);

    std::vector<std::unique_ptr<VertexView>> views_;
    std::unordered_map<Key, VertexView*, KeyHash> index_;
    int defaultViewId_ = 0;
    std::unique_ptr<IconViewSupport> iconSupport_;
};

}  // namespace bx
