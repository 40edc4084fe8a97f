// The base of every shared vertex and edge view: reference count, parameter descriptors and values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bx/views/Contour.h"

namespace bx {

// A view object shared by all elements that look alike. Its factory owns it; the reference count is
// bookkeeping of its holders only and never deletes the view.
class View {
public:
    // How a parameter is edited and written.
    enum PropertyKind {
        Integer = 0,  // decimal text
        Text = 2,
        Boolean = 3,  // "True" or "False"
        Choice = 4,   // one of the descriptor's choices
        Color = 5,    // red, green, blue as decimal numbers joined by commas
    };

    // One parameter of a view class.
    struct PropertyDescriptor {
        int kind = Integer;
        std::string name;                      // label shown in the grid
        const char* const* choices = nullptr;  // null-terminated names in code order, or null
        std::string defaultValue;
    };

    using PropertyDescriptors = std::vector<PropertyDescriptor>;

    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    // The class's descriptor table; empty for View itself and for abstract intermediate classes.
    virtual const PropertyDescriptors& getPropertyDescriptors() const;
    // The instance's value texts, one per descriptor, in the table's order.
    virtual const std::vector<std::string>& getPropertyValues() const;
    virtual void addRef();
    // Counts one reference down and returns the new count; std::logic_error when it is already 0.
    virtual std::uint64_t release();

    std::uint64_t getRefCount() const { return refCount_; }
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }

protected:
    std::vector<std::string>& propertyValues() { return values_; }
    void setContour(std::unique_ptr<Contour> contour) { contour_ = std::move(contour); }
    const Contour* contour() const { return contour_.get(); }

private:
    std::vector<std::string> values_;
    std::unique_ptr<Contour> contour_;
    std::uint64_t refCount_ = 0;
    int id_ = 0;
};

}  // namespace bx
