/*
 * Holds one of three colour values, numbered 0 to 2, and converts it to and from its name. The
 * constructor and setValue share a range check, which lets the writers index the name table
 * without one of their own.
 */
#include "bx/model/values/Color.h"

#include "bx/model/support/ReadValue.h"

#include <ostream>
#include <stdexcept>

namespace bx {

namespace {

constexpr std::string_view names[] = {"Black", "Gray", "White"};

int checked(int value)
{
    if (value < Color::Black || value > Color::White)
        throw std::out_of_range("bx::Color: value " + std::to_string(value) + " is not 0, 1 or 2");
    return value;
}

}  // namespace

Color::Color(int value) : value_(checked(value)) {}

void Color::setValue(int value)
{
    // A bad value throws before the assignment, so value_ keeps its old content and no change is
    // noted.
    value_ = checked(value);
    noteChange();
}

std::unique_ptr<Property> Color::clone() const
{
    return std::make_unique<Color>(*this);
}

Property& Color::assign(const Property& other)
{
    if (const auto* colour = dynamic_cast<const Color*>(&other))
        value_ = colour->value_;
    noteChange();
    return *this;
}

void Color::appendText(std::string& out) const
{
    out.append(names[value_]);
}

void Color::write(std::ostream& out) const
{
    const std::string_view name = names[value_];
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
}

void Color::read(std::istream& in, char separator)
{
    thread_local std::string token;
    readRawToken(in, separator, token);
    parseToken(token);
}

void Color::parseToken(std::string_view token)
{
    // The match is exact, case included; a token that is no name leaves value_ as it was.
    for (int i = Black; i <= White; ++i)
        if (token == names[i])
            value_ = i;
    noteChange();
}

const std::string& Color::className() const
{
    static const std::string name = "Color";
    return name;
}

const Color& Color::staticPrototype()
{
    static const Color prototype;
    return prototype;
}

}  // namespace bx
