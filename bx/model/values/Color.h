// bx::Color: one of three shades, written as "Black", "Gray" or "White".
#pragma once

#include "bx/model/values/Property.h"

#include <string>
#include <string_view>

namespace bx {

class Color : public Property {
public:
    enum : int { Black = 0, Gray = 1, White = 2 };

    // Raises std::out_of_range for a value outside Black..White.
    explicit Color(int value = Black);

    int value() const { return value_; }
    // Raises std::out_of_range for a value outside Black..White; the value then stays.
    void setValue(int value);

    std::unique_ptr<Property> clone() const override;
    Property& assign(const Property& other) override;
    void write(std::ostream& out) const override;
    void read(std::istream& in, char separator) override;
    // Exactly "Black", "Gray" or "White" (no quote removal); any other token is ignored.
    void parseToken(std::string_view token) override;
    void appendText(std::string& out) const override;
    const std::string& className() const override;

    static const Color& staticPrototype();

private:
    int value_;
};

}  // namespace bx
