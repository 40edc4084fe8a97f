// Text properties: bx::String and its subclass bx::Name, wide in memory and UTF-8 in files.
#pragma once

#include "bx/model/values/NamedProperty.h"
#include "bx/model/values/Property.h"

#include <string>
#include <string_view>

namespace bx {

// UTF-16 to UTF-8 and back (utfcpp). toUtf8 raises utfcpp's exception for an unpaired
// surrogate; fromUtf8 raises std::runtime_error "not valid UTF-8 at byte N" for any invalid or
// truncated sequence, N counting from 0.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

class String : public Property {
public:
    explicit String(std::u16string value = {}) : value_(std::move(value)) {}

    const std::u16string& value() const { return value_; }
    void setValue(std::u16string value)
    {
        value_ = std::move(value);
        noteChange();
    }

    std::unique_ptr<Property> clone() const override;
    // Accepts String and Name.
    Property& assign(const Property& other) override;
    void write(std::ostream& out) const override;
    void read(std::istream& in, char separator) override;
    // One pair of enclosing quotes removed, then UTF-8 to UTF-16; the value changes only on success.
    void parseToken(std::string_view token) override;
    void appendText(std::string& out) const override;
    const std::string& className() const override;

    static const String& staticPrototype();

private:
    std::u16string value_;
};

class Name : public NamedProperty<Name, String> {
public:
    static constexpr const char* classNameText = "Name";
    explicit Name(std::u16string value = {}) : NamedProperty(std::move(value)) {}
};

}  // namespace bx
