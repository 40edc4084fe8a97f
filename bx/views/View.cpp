/*
 * Counts the holders of a view and supplies the empty descriptor table used by classes that do not
 * override it.
 */
#include "bx/views/View.h"

#include <stdexcept>

namespace bx {

View::~View() = default;

const View::PropertyDescriptors& View::getPropertyDescriptors() const
{
    static const PropertyDescriptors none;
    return none;
}

const std::vector<std::string>& View::getPropertyValues() const
{
    return values_;
}

void View::addRef()
{
    ++refCount_;
}

std::uint64_t View::release()
{
    // The count is unsigned, so decrementing 0 would wrap to the largest value.
    if (refCount_ == 0)
        throw std::logic_error("Logic error in bx::View::release() : attempt to release free object");
    return --refCount_;
}

}  // namespace bx
