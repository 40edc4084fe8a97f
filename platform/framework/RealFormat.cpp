/*
 * Converts doubles to and from text with std::to_chars and std::from_chars, which ignore the
 * locale, after translating a small set of printf-style formats.
 */
#include "platform/framework/RealFormat.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace platform {
namespace {

struct Conversion {
    std::chars_format style;
    int precision;
};

// "%[.N]c" with c one of f, e, g; nothing else.
std::optional<Conversion> parseConversion(const QString& format)
{
    const std::string text = format.toStdString();
    if (text.size() < 2 || text.front() != '%')
        return std::nullopt;
    std::size_t i = 1;
    // Six is printf's precision when none is given; a bare point, as in "%.f", means 0.
    int precision = 6;
    if (text[i] == '.') {
        ++i;
        precision = 0;
        const std::size_t first = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 2)
            precision = precision * 10 + (text[i++] - '0');
    }
    // The conversion letter must be the last character. At most two digits are read, so "%.123f"
    // stops at the 3 and is refused.
    if (i + 1 != text.size())
        return std::nullopt;
    switch (text[i]) {
    case 'f': return Conversion{std::chars_format::fixed, precision};
    case 'e': return Conversion{std::chars_format::scientific, precision};
    case 'g': return Conversion{std::chars_format::general, precision == 0 ? 1 : precision};
    default: return std::nullopt;
    }
}

}  // namespace

QString formatReal(double value, const QString& format)
{
    // The largest doubles have 309 digits before the point, so "%.2f" can need 313 characters with
    // sign and decimals. A result that does not fit gives an empty text.
    char text[400];
    const std::optional<Conversion> conversion = parseConversion(format);
    const auto result = conversion && std::isfinite(value)
                            ? std::to_chars(text, text + sizeof text, value, conversion->style, conversion->precision)
                            : std::to_chars(text, text + sizeof text, value);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

bool parseReal(const QString& text, double& value)
{
    std::string digits = text.trimmed().toStdString();
    for (char& c : digits)
        if (c == ',')
            c = '.';
    const char* begin = digits.data();
    // from_chars refuses a leading '+', so it is skipped here; "+-5" must then be caught, or it
    // would read as -5.
    if (!digits.empty() && digits.front() == '+') {
        ++begin;
        if (digits.size() > 1 && digits[1] == '-')
            return false;
    }
    double parsed = 0.0;
    const auto result = std::from_chars(begin, digits.data() + digits.size(), parsed);
    // Parsing has to reach the end, so "1,234.5", now "1.234.5", fails at its second point.
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || begin == result.ptr ||
        !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

}  // namespace platform
