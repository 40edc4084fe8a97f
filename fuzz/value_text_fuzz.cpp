// Value texts of the property grids: every family takes any text without crashing, the "%i" reader
// agrees with the C library's strtol, and what a text gives is written back in a form that reads
// to the same VARIANT.
#include "app/properties/OleVariantConversions.h"

#include "bx/model/values/Color.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::oleaut::Variant;
using platform::oleaut::VT_R8;

std::vector<std::unique_ptr<bx::Property>> families()
{
    std::vector<std::unique_ptr<bx::Property>> classes;
    classes.push_back(std::make_unique<bx::Name>());
    classes.push_back(std::make_unique<bx::X>());
    classes.push_back(std::make_unique<bx::PropertyTemplate::Real>());
    classes.push_back(std::make_unique<bx::Selected>());
    classes.push_back(std::make_unique<bx::PropertyTemplate::Pointer>());
    classes.push_back(std::make_unique<bx::Color>());
    return classes;
}

bool same(const Variant& a, const Variant& b)
{
    if (a.type() == VT_R8 && b.type() == VT_R8 && std::isnan(a.r8()))
        return std::isnan(b.r8());
    return a == b;
}

void checkAgainstStrtol(const std::string& text)
{
    const std::string untilNul = text.substr(0, text.find('\0'));
    long expected = std::strtol(untilNul.c_str(), nullptr, 0);
    expected = expected > INT_MAX ? INT_MAX : expected < INT_MIN ? INT_MIN : expected;
    if (ParseLeadingCInteger(untilNul) != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto classes = families();
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkAgainstStrtol(text);
    for (const auto& property : classes) {
        Variant value;
        try {
            PropertyString2OleVariant(property.get(), text, value);
        } catch (const std::exception&) {
            continue;  // text that is not UTF-8
        }
        std::ostringstream out;
        WriteOleVariant(out, value, true);
        Variant again;
        PropertyString2OleVariant(property.get(), out.str(), again);
        if (!same(value, again))
            std::abort();
    }
    return 0;
}
