// The UTF-8 check before an XML parse: the first byte that breaks UTF-8 is reported at its
// position, however long the ASCII runs around it, and valid text passes.
#include "bx/model/files/XmlLimits.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utf8.h>

#include "bx/model/support/Random.h"

namespace {

// Element content of ASCII runs of every length, valid sequences of two to four bytes and, now and
// then, a broken one: a stray continuation byte, a cut sequence, an overlong form, a surrogate.
std::string content(bx::Random& random, int parts)
{
    const char* const valid[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xD0\x96"};
    const char* const broken[] = {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF0\x9F\x98", "\xFF"};
    std::string text;
    for (int i = 0; i < parts; ++i) {
        const int kind = random.next() % 40;
        if (kind == 0)
            text += broken[random.next() % 6];
        else if (kind < 12)
            text += valid[random.next() % 4];
        else
            text.append(static_cast<std::size_t>(random.next() % 23), static_cast<char>('a' + random.next() % 26));
    }
    return text;
}

TEST(XmlUtf8, TheFirstBrokenByteIsReportedWhereItIs)
{
    bx::Random random;
    int broken = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string text = "<a>" + content(random, 1 + round % 60) + "</a>";
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        std::string error;
        try {
            bx::checkXmlLimits(text);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        if (invalid == text.end()) {
            EXPECT_EQ(error, "") << round;
            continue;
        }
        ++broken;
        EXPECT_EQ(error, "XML text is not valid UTF-8 at byte " + std::to_string(invalid - text.begin())) << round;
    }
    EXPECT_GT(broken, 50);
}

}  // namespace
