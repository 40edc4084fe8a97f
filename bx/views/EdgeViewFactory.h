// The registry of shared edge views: one straight edge view per colour, and the readers of the
// edge view descriptions.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

class TiXmlElement;

namespace bx {

class EdgeView;
class StraightEdgeView;

// Owns every view it made, until it is destroyed; a view's id is its place in the registry.
// The one instance belongs to the live ViewFactories context (see ViewFactories.h).
class EdgeViewFactory {
public:
    EdgeViewFactory();
    EdgeViewFactory(const EdgeViewFactory&) = delete;
    EdgeViewFactory& operator=(const EdgeViewFactory&) = delete;
    virtual ~EdgeViewFactory();

    // The factory of the live ViewFactories context; std::logic_error when there is none.
    static EdgeViewFactory* instance();

    // The straight edge view of that colour with one reference added for the caller; a colour outside
    // 0..4 throws "Error in bx::StraightEdgeView: Incorrect color" and registers nothing.
    EdgeView* getStraightEdgeView(int color);

    // Whole-registry forms (no document file uses them): a header line, then one description per line.
    virtual void writeText(std::ostream& out);
    virtual void writeXml(TiXmlElement* element);
    // resetPropertyCache on every registered view, in registry order.
    virtual void resetViewCaches();
    virtual void readText(std::istream& in);
    virtual void readXml(TiXmlElement* element);
    // One description in the numeric text form, the XML form and the named text form: the shared view
    // with one reference for the caller, or null for a class id other than 1 (after reading only the
    // class id). On an error nothing is registered.
    virtual EdgeView* readViewText(std::istream& in);
    virtual EdgeView* readViewXml(TiXmlElement* view);
    virtual EdgeView* readNamedViewText(std::istream& in);

    std::size_t getViewCount() const { return views_.size(); }
    // The registered view with that id, or null.
    EdgeView* getView(int id) const;
    int getDefaultEdgeViewId() const { return defaultViewId_; }

private:
    std::vector<std::unique_ptr<EdgeView>> views_;
    std::array<EdgeView*, 5> byColor_{};  // the straight edge view of each colour, or null
    int defaultViewId_ = 0;
};

}  // namespace bx
