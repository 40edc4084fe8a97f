// Value tokens: every class reads arbitrary tokens without crashing, and what it accepts it writes
// back in a form that reads to the same value.
#include "bx/model/values/Color.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/values/String.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bx;
using namespace bx::PropertyTemplate;

std::vector<std::unique_ptr<Property>> allClasses()
{
    std::vector<std::unique_ptr<Property>> classes;
    classes.push_back(std::make_unique<Bool>());
    classes.push_back(std::make_unique<Int>());
    classes.push_back(std::make_unique<Real>());
    classes.push_back(std::make_unique<Pointer>());
    classes.push_back(std::make_unique<Primitive<long long>>());
    classes.push_back(std::make_unique<Primitive<unsigned long long>>());
    classes.push_back(std::make_unique<Primitive<char>>());
    classes.push_back(std::make_unique<Primitive<unsigned int>>());
    classes.push_back(std::make_unique<String>());
    classes.push_back(std::make_unique<Color>());
    return classes;
}

// An accepted value written and read again must give the same text (a text in enclosing quotes
// loses them by design).
void checkRoundTrip(const Property& value)
{
    const std::string text = value.toText();
    if (stripEnclosingQuotes(text).size() != text.size())
        return;
    const auto back = value.clone();
    back->parseToken(text);
    if (back->toText() != text)
        std::abort();
}

void readEveryClass(const std::string& token)
{
    for (auto& value : allClasses()) {
        try {
            value->parseToken(token);
        } catch (const std::exception&) {
            continue;
        }
        try {
            checkRoundTrip(*value);
        } catch (const std::exception&) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = static_cast<char>(data[0]);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string token;
    for (int i = 0; i < 64 && readRawToken(in, separator, token); ++i)
        readEveryClass(token);

    // The stream readers consume exactly one token each.
    std::istringstream again(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    auto classes = allClasses();
    for (std::size_t i = 0; again && i < 64; ++i) {
        try {
            classes[i % classes.size()]->read(again, separator);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
