// The common interface of every typed property value.
#pragma once

#include "bx/model/values/SmallBlocks.h"
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class TiXmlElement;

namespace bx {

// A typed value object. Values are written and read as one text token; the XML form holds that
// token as the element's text.
class Property {
public:
    // Value objects are many and small: they come from bx::smallblocks.
    static void* operator new(std::size_t size) { return smallblocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { smallblocks::deallocate(block, size); }

    virtual ~Property() = default;

    // A new object of the same class holding the same value.
    virtual std::unique_ptr<Property> clone() const = 0;

    // Copies the value of `other` when its class is accepted; otherwise nothing changes.
    // The base raises std::logic_error "Unknown property".
    virtual Property& assign(const Property& other);

    // Appends the text form (no separator, quote or line break). The base writes nothing.
    virtual void write(std::ostream& out) const;
    // Consumes one token up to `separator` and sets the value. The base reads nothing.
    virtual void read(std::istream& in, char separator);

    // Reads the first line of the element's first child when that child is a text node;
    // otherwise the value stays unchanged.
    virtual void readXml(const TiXmlElement& element);
    // Appends one text child holding the text form.
    virtual void writeXml(TiXmlElement& element) const;

    virtual const std::string& className() const;
    virtual const std::string& valueTypeName() const;
    virtual const std::string& typeName() const;
    virtual bool isSystem() const;

    // Sets the value from one token exactly as read() does after reading it (quotes included,
    // separator excluded). The base ignores the token.
    virtual void parseToken(std::string_view token);
    // Appends the text form to `out`, as write() writes it.
    virtual void appendText(std::string& out) const;

    // The text form as a string.
    std::string toText() const;

    // A count that every change of any value raises (set, assigned or parsed): what is derived
    // from values can tell whether any may have changed since.
    static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }
    static void noteChange() { changes_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> changes_{0};
};

}  // namespace bx
