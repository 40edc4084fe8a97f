/*
 * Implements the plain-value properties once, as a template over the value type, and instantiates
 * it for eight types. Text comes in through read, which hands its token to parseToken, and goes
 * out through appendValue, which write and appendText share. The macros at the end give the
 * concrete classes their clone and className.
 */
#include "bx/model/values/PropertyTemplate.h"

#include "bx/model/support/ReadValue.h"

#include <charconv>
#include <cstdint>
#include <ostream>

namespace bx::PropertyTemplate {

namespace {

// The value type names as the property class chooser shows them.
template <class T> constexpr const char* valueTypeText();
// The general template has no body, so a new value type needs its own specialization here.
template <> constexpr const char* valueTypeText<bool>()
{
    return "bool";
}
template <> constexpr const char* valueTypeText<int>()
{
    return "int";
}
template <> constexpr const char* valueTypeText<double>()
{
    return "double";
}
template <> constexpr const char* valueTypeText<void*>()
{
    return "void * __ptr64";
}
template <> constexpr const char* valueTypeText<long long>()
{
    // Becomes part of the class name "Primitive(__int64)", which the name table in
    // FormalProperties.cpp must match letter for letter.
    return "__int64";
}
template <> constexpr const char* valueTypeText<unsigned long long>()
{
    return "unsigned __int64";
}
template <> constexpr const char* valueTypeText<char>()
{
    return "char";
}
template <> constexpr const char* valueTypeText<unsigned int>()
{
    return "unsigned int";
}

template <class T> const std::string& primitiveClassName()
{
    // Built once per type and then returned by reference. For unsigned int it is
    // "Primitive(unsigned int)".
    static const std::string name = std::string("Primitive(") + valueTypeText<T>() + ")";
    return name;
}

template <class T> void appendInteger(std::string& out, T value)
{
    // The longest results, the lowest signed and the highest unsigned 64-bit value, take 20
    // characters, so to_chars cannot run out of room.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void appendValue(std::string& out, bool value)
{
    out += value ? '1' : '0';
}
void appendValue(std::string& out, char value)
{
    // Written as a number, not as a character: 'A' gives 65. Going through signed char makes byte
    // 0xFF give -1 whether or not plain char is signed.
    appendInteger(out, static_cast<int>(static_cast<signed char>(value)));
}
void appendValue(std::string& out, int value)
{
    appendInteger(out, value);
}
void appendValue(std::string& out, unsigned int value)
{
    appendInteger(out, value);
}
void appendValue(std::string& out, long long value)
{
    appendInteger(out, value);
}
void appendValue(std::string& out, unsigned long long value)
{
    appendInteger(out, value);
}
void appendValue(std::string& out, double value)
{
    appendReal(out, value);
}

// Sixteen uppercase hexadecimal digits, zero-padded.
void appendValue(std::string& out, void* value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value));
    // Starts at the top four bits, so leading zeros are kept: 0x1F gives 000000000000001F.
    for (int shift = 60; shift >= 0; shift -= 4)
        out += digits[(bits >> shift) & 0xF];
}

}  // namespace

template <class T> Property& PrimitiveValue<T>::assign(const Property& other)
{
    // The cast accepts the whole family: an Int takes the value of an X, while a Real leaves it
    // unchanged. The named classes narrow this in their own assign.
    if (const auto* same = dynamic_cast<const PrimitiveValue<T>*>(&other))
        value_ = same->value_;
    // Counted even when the class did not match; the counter only promises that something may have
    // changed.
    noteChange();
    return *this;
}

template <class T> void PrimitiveValue<T>::appendText(std::string& out) const
{
    appendValue(out, value_);
}

template <class T> void PrimitiveValue<T>::write(std::ostream& out) const
{
    // Kept per thread so that its capacity is reused. write() then puts the bytes out unformatted,
    // so the stream's width and number flags have no effect.
    thread_local std::string text;
    text.clear();
    appendValue(text, value_);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <class T> void PrimitiveValue<T>::read(std::istream& in, char separator)
{
    thread_local std::string token;
    readRawToken(in, separator, token);
    parseToken(token);
}

// Int, Real and the wide integers keep what the parser returned even on failure; Bool, char and
// Pointer keep their previous value (parseValue leaves them alone on failure).
template <class T> void PrimitiveValue<T>::parseToken(std::string_view token)
{
    // Starts from the current value, so a parser that leaves its result alone on failure leaves
    // the property alone too.
    T parsed = value_;
    const bool ok = parseValue<T>(stripEnclosingQuotes(token), parsed);
    // Stored and counted before the error is raised, because a failed parse may still have altered
    // the value.
    value_ = parsed;
    noteChange();
    if (!ok)
        throwValueError(readValueTypeName<T>());
}

template <class T> const std::string& PrimitiveValue<T>::valueTypeName() const
{
    static const std::string name = valueTypeText<T>();
    return name;
}

template <class T> const std::string& PrimitiveValue<T>::typeName() const
{
    // For int this is "class bx::PropertyTemplate::Primitive<int>". Int and X report the same
    // text, as neither overrides typeName.
    static const std::string name = std::string("class bx::PropertyTemplate::Primitive<") + valueTypeText<T>() + ">";
    return name;
}

// The member bodies are visible only here, so these lines supply them to the rest of the program.
// Each needs its extern counterpart in the header.
template class PrimitiveValue<bool>;
template class PrimitiveValue<int>;
template class PrimitiveValue<double>;
template class PrimitiveValue<void*>;
template class PrimitiveValue<long long>;
template class PrimitiveValue<unsigned long long>;
template class PrimitiveValue<char>;
template class PrimitiveValue<unsigned int>;

// Copy construction carries the value into the clone. className goes through primitiveClassName,
// so the name follows valueTypeText.
#define BX_CONCRETE_PRIMITIVE(T)                          \
    std::unique_ptr<Property> Primitive<T>::clone() const \
    {                                                     \
        return std::make_unique<Primitive>(*this);        \
    }                                                     \
    const std::string& Primitive<T>::className() const    \
    {                                                     \
        return primitiveClassName<T>();                   \
    }
BX_CONCRETE_PRIMITIVE(long long)
BX_CONCRETE_PRIMITIVE(unsigned long long)
BX_CONCRETE_PRIMITIVE(char)
BX_CONCRETE_PRIMITIVE(unsigned int)
#undef BX_CONCRETE_PRIMITIVE

const Primitive<long long>& Primitive<long long>::staticPrototype()
{
    // Built on the first call with value 0; callers clone it.
    static const Primitive prototype;
    return prototype;
}

const Primitive<unsigned long long>& Primitive<unsigned long long>::staticPrototype()
{
    static const Primitive prototype;
    return prototype;
}

// Adds staticPrototype to clone and className. NamedProperty overrides or hides all three, so a
// class such as X does not report itself as Int.
#define BX_GENERAL_CLASS(Class, text)              \
    std::unique_ptr<Property> Class::clone() const \
    {                                              \
        return std::make_unique<Class>(*this);     \
    }                                              \
    const std::string& Class::className() const    \
    {                                              \
        static const std::string name = text;      \
        return name;                               \
    }                                              \
    const Class& Class::staticPrototype()          \
    {                                              \
        static const Class prototype;              \
        return prototype;                          \
    }
// The text is also the key under which addByClassName finds the class, so both must change
// together.
BX_GENERAL_CLASS(Bool, "Bool")
BX_GENERAL_CLASS(Int, "Int")
BX_GENERAL_CLASS(Real, "Real")
BX_GENERAL_CLASS(Pointer, "Pointer")
#undef BX_GENERAL_CLASS

}  // namespace bx::PropertyTemplate
