// Token reading and number parsing with the C library's rules, independent of the process locale.
#include "bx/model/support/ReadValue.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <limits>
#include <locale.h>
#include <stdexcept>

namespace bx {

namespace {

// Tests the characters directly, so the process locale has no say in what counts as white space.
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Optional white space, optional sign and decimal digits, as strtol/strtoul scan them.
struct DecimalScan {
    bool negative = false;
    bool hasDigits = false;
    bool overflow = false;  // magnitude does not fit 64 bits
    unsigned long long magnitude = 0;
    std::size_t end = 0;  // where the number ends; 0 without digits
};

DecimalScan scanDecimal(std::string_view text)
{
    DecimalScan scan;
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    // Remembers where the digits should start, so that a lone sign is told apart from a number.
    const std::size_t first = i;
    constexpr auto max = std::numeric_limits<unsigned long long>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Later digits are still stepped over after an overflow, so that end lies behind the whole
        // number.
        if (scan.overflow)
            continue;
        // Tests magnitude * 10 + digit > max without computing the overflowing product. At
        // magnitude 1844674407370955161 the digit 5 still fits and gives exactly max, while 6 sets
        // overflow.
        if (scan.magnitude > (max - digit) / 10)
            scan.overflow = true;
        else
            scan.magnitude = scan.magnitude * 10 + digit;
    }
    scan.hasDigits = i > first;
    scan.end = scan.hasDigits ? i : 0;
    return scan;
}

bool wholeToken(const DecimalScan& scan, std::string_view text)
{
    // White space in front is accepted but not behind: "12 " ends at 2 while its size is 3.
    return scan.hasDigits && scan.end == text.size();
}

// A signed conversion to the range [min, max] as strtol/_strtoi64 perform it.
template <class T> bool parseSigned(std::string_view text, T& result)
{
    // The result is set on every path, even when false is returned; leadingInt depends on that.
    const DecimalScan scan = scanDecimal(text);
    if (!scan.hasDigits) {
        result = 0;
        return false;
    }
    constexpr auto maxMagnitude = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    bool inRange = !scan.overflow;
    if (scan.negative) {
        // The negative side reaches one further than the positive: for int, "-2147483648" is
        // accepted, while "-2147483649" stores the minimum and fails.
        if (!inRange || scan.magnitude > maxMagnitude + 1) {
            result = std::numeric_limits<T>::min();
            inRange = false;
        } else {
            // Negates in unsigned arithmetic, because the magnitude of the minimum has no positive
            // counterpart in T.
            result = static_cast<T>(0 - scan.magnitude);
        }
    } else {
        if (!inRange || scan.magnitude > maxMagnitude) {
            result = std::numeric_limits<T>::max();
            inRange = false;
        } else {
            result = static_cast<T>(scan.magnitude);
        }
    }
    // Left-over characters make the token invalid but keep the number: "12x" stores 12 and returns
    // false.
    return inRange && wholeToken(scan, text);
}

// An unsigned conversion as strtoul/_strtoui64 perform it: a minus sign negates modulo 2^bits.
template <class T> bool parseUnsigned(std::string_view text, T& result)
{
    const DecimalScan scan = scanDecimal(text);
    if (!scan.hasDigits) {
        result = 0;
        return false;
    }
    // The range test looks at the magnitude before the sign is applied, so a too large negative
    // number also gives the maximum.
    if (scan.overflow || scan.magnitude > std::numeric_limits<T>::max()) {
        result = std::numeric_limits<T>::max();
        return false;
    }
    const T magnitude = static_cast<T>(scan.magnitude);
    // For unsigned int, "-1" becomes 4294967295 and counts as valid.
    result = scan.negative ? static_cast<T>(T{0} - magnitude) : magnitude;
    return wholeToken(scan, text);
}

locale_t classicLocale()
{
    // Created once on first use and kept for the life of the process, since each parse of a real
    // needs it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double callStrtod(const char* text, char** end)
{
    // strtod sets errno on a range error but does not reset it on success, so an old ERANGE would
    // otherwise be taken for a new one.
    errno = 0;
    return strtod_l(text, end, classicLocale());
}

// The digit's value 0 to 15, or -1 for another character, which the pointer parser uses as its
// stop sign.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool readInto(std::istream& in, char separator, std::string& out)
{
    // At the end of the stream getline may leave the string untouched, so without this the
    // previous token would be seen again.
    out.clear();
    std::getline(in, out, separator);
    // getline fails when it extracts nothing, not even a separator. An empty token in front of a
    // separator is therefore a successful read, as is a last token ended by the end of the stream.
    return !in.fail();
}

}  // namespace

bool readRawToken(std::istream& in, char separator, std::string& out)
{
    return readInto(in, separator, out);
}

bool readToken(std::istream& in, char separator, std::string& out)
{
    const bool read = readInto(in, separator, out);
    // A lone quote is both front and back; pop_back then leaves nothing to erase.
    if (!out.empty() && out.front() == '"' && out.back() == '"') {
        out.pop_back();
        if (!out.empty())
            out.erase(0, 1);
    }
    return read;
}

bool readLine(std::istream& in, std::string& out)
{
    const bool read = readInto(in, '\n', out);
    // Drops the carriage return of a CR LF line end, so that both line-end styles compare equal.
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    return read;
}

std::string_view stripEnclosingQuotes(std::string_view token)
{
    // The result is a view into the caller's text and lives no longer than it; both ends must be
    // quotes, or nothing is removed.
    if (token.empty() || token.front() != '"' || token.back() != '"')
        return token;
    // A lone quote passes the test above, and size() - 2 would wrap around for it.
    if (token.size() == 1)
        return {};
    return token.substr(1, token.size() - 2);
}

void throwValueError(std::string_view typeName)
{
    std::string message = "Failed to read a value of type '";
    message.append(typeName);
    message += '\'';
    throw std::runtime_error(message);
}

template <> bool parseValue<int>(std::string_view text, int& result)
{
    return parseSigned(text, result);
}

template <> bool parseValue<long long>(std::string_view text, long long& result)
{
    return parseSigned(text, result);
}

template <> bool parseValue<unsigned int>(std::string_view text, unsigned int& result)
{
    return parseUnsigned(text, result);
}

template <> bool parseValue<unsigned long long>(std::string_view text, unsigned long long& result)
{
    return parseUnsigned(text, result);
}

template <> bool parseValue<bool>(std::string_view text, bool& result)
{
    // Parses into a local so that a failure leaves result alone. Any non-zero number is true,
    // while the word "true" has no digits and fails.
    int number = 0;
    if (!parseSigned(text, number))
        return false;
    result = number != 0;
    return true;
}

template <> bool parseValue<char>(std::string_view text, char& result)
{
    // The token is the character's numeric code, not the character: "65" gives 'A' and "A" fails.
    int number = 0;
    if (!parseSigned(text, number) || number < -128 || number > 127)
        return false;
    result = static_cast<char>(number);
    return true;
}

// Optional white space, an optional "0x" and hexadecimal digits; what follows is ignored.
// More than 64 bits of value is refused rather than cut.
template <> bool parseValue<void*>(std::string_view text, void*& result)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        // Without a hexadecimal digit behind it, "0x" is no prefix, and the text reads as a plain
        // zero.
        if (i + 2 >= text.size() || hexDigit(text[i + 2]) < 0) {
            result = nullptr;  // the '0' in front of the 'x' is the number
            return true;
        }
        i += 2;
    }
    std::uint64_t value = 0;
    const std::size_t first = i;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        // A set bit among the top four would be pushed out by the next shift. Sixteen significant
        // digits fit, and leading zeros do not count towards them.
        if (value >> 60)
            return false;
        value = value << 4 | static_cast<std::uint64_t>(hexDigit(text[i]));
    }
    if (i == first)
        return false;
    result = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
    return true;
}

// strtod in the classic locale. Overflow and underflow to zero are range errors; a subnormal
// result is accepted so that every written value reads back.
template <> bool parseValue<double>(std::string_view text, double& result)
{
    // strtod needs a terminated string, which a view does not promise. Tokens of up to 127
    // characters are copied to the stack, longer ones to the heap.
    char small[128];
    std::string large;
    const char* begin = small;
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
    } else {
        large.assign(text);
        begin = large.c_str();
    }
    char* end = nullptr;
    result = callStrtod(begin, &end);
    if (end == begin)
        return false;
    // ERANGE alone is not enough, as it may also accompany a subnormal: "1e999" fails as infinite,
    // "1e-310" passes.
    const bool rangeError = errno == ERANGE && (result == 0.0 || std::isinf(result));
    // The length comparison also rejects a token with a NUL inside, where strtod stops early.
    return !rangeError && static_cast<std::size_t>(end - begin) == text.size();
}

// A bool is parsed as an int, and its failure message says so.
template <> const char* readValueTypeName<bool>()
{
    return "int";
}
template <> const char* readValueTypeName<char>()
{
    return "char";
}
template <> const char* readValueTypeName<int>()
{
    return "int";
}
template <> const char* readValueTypeName<unsigned int>()
{
    return "unsigned int";
}
template <> const char* readValueTypeName<long long>()
{
    return "long long";
}
template <> const char* readValueTypeName<unsigned long long>()
{
    return "unsigned long long";
}
template <> const char* readValueTypeName<double>()
{
    return "double";
}
template <> const char* readValueTypeName<void*>()
{
    return "void*";
}

namespace {

template <class T> T parseOrThrow(std::string_view text)
{
    T value{};
    if (!parseValue<T>(text, value))
        throwValueError(readValueTypeName<T>());
    return value;
}

template <class T> T readFromStream(std::istream& in, char separator)
{
    // Reused between calls on the same thread to save allocations. The read's outcome needs no
    // test: at the end of the stream the token is empty, which every parser refuses, so the caller
    // gets the exception.
    thread_local std::string token;
    readRawToken(in, separator, token);
    return parseOrThrow<T>(token);
}

}  // namespace

#define BX_DEFINE_READ_VALUE(T)                                   \
    template <> T readValue<T>(std::string_view text)             \
    {                                                             \
        return parseOrThrow<T>(text);                             \
    }                                                             \
    template <> T readValue<T>(std::istream & in, char separator) \
    {                                                             \
        return readFromStream<T>(in, separator);                  \
    }
// One line per type defines both readValue overloads. The list must match the declarations in the
// header, or a use of the forgotten type fails to link.
BX_DEFINE_READ_VALUE(bool)
BX_DEFINE_READ_VALUE(char)
BX_DEFINE_READ_VALUE(int)
BX_DEFINE_READ_VALUE(unsigned int)
BX_DEFINE_READ_VALUE(long long)
BX_DEFINE_READ_VALUE(unsigned long long)
BX_DEFINE_READ_VALUE(double)
BX_DEFINE_READ_VALUE(void*)
#undef BX_DEFINE_READ_VALUE

void appendReal(std::string& out, double value)
{
    char text[40];
    // Infinities and NaN have no mantissa and exponent to rearrange, so they are written as
    // to_chars spells them.
    if (!std::isfinite(value)) {
        const auto result = std::to_chars(text, text + sizeof text, value);
        out.append(text, result.ptr);
        return;
    }
    // Shortest round-trip digits in the form [-]d[.ddd]e±XX.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string_view scientific(text, static_cast<std::size_t>(result.ptr - text));
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    const std::string_view mantissa = scientific.substr(0, e);
    const std::string_view exponentText = scientific.substr(e);  // "e+06"
    // Shortest round-trip form needs at most 17 significant digits for a double, so the buffer
    // cannot overflow.
    char digits[24];
    std::size_t count = 0;
    for (char c : mantissa)
        if (c != '.')
            digits[count++] = c;
    int exponent = 0;
    // from_chars does not accept a plus sign, so parsing starts behind 'e' and the sign, which is
    // applied separately.
    std::from_chars(exponentText.data() + 2, exponentText.data() + exponentText.size(), exponent);
    if (exponentText[1] == '-')
        exponent = -exponent;

    // The digit count can raise the limit for fixed notation: 1234567 has seven digits and
    // exponent 6 and stays fixed, while 1000000 has one digit and becomes "1e+06".
    const int precision = std::max(6, static_cast<int>(count));
    if (exponent < -4 || exponent >= precision) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        out.append(exponentText);
    } else if (exponent < 0) {
        // For 0.00025 the digits are "25" and the exponent is -4, so three zeros follow the point.
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
    } else {
        // 1500 has digits "15" and exponent 3, so four integer digits are due and two zeros are
        // added; 12.5 has "125" and exponent 1 and is split after "12".
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= integerDigits) {
            out.append(digits, count);
            out.append(integerDigits - count, '0');
        } else {
            out.append(digits, integerDigits);
            out += '.';
            out.append(digits + integerDigits, count - integerDigits);
        }
    }
}

int leadingInt(std::string_view text)
{
    int value = 0;
    // The verdict is ignored on purpose, because the int parser stores a value even on failure:
    // "12abc" gives 12 and "abc" gives 0.
    parseValue<int>(text, value);
    return value;
}

}  // namespace bx
