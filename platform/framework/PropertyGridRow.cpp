/*
 * Holds one grid value and converts it to and from text, with the variant's type code deciding the
 * editor, the checks and the parsing. While the user types, acceptsPartialText() allows unfinished
 * input such as a lone '-'; on commit, setFromText() is stricter and replaces the value only once
 * the text has passed, keeping its type. Rows own their sub-rows and point back to their parent,
 * and resets and value collection recurse down that tree.
 */
#include "platform/framework/PropertyGridRow.h"

#include "platform/framework/RealFormat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

using namespace oleaut;

// max is unsigned so that it can hold the top of VT_UI8, which a long long cannot.
struct IntegerRange {
    long long min;
    unsigned long long max;
};

// The range of an integer type code; max 0 for a type that is not an integer.
IntegerRange rangeOf(VarType type)
{
    switch (type) {
    case VT_I1: return {-128, 127};
    case VT_UI1: return {0, 255};
    case VT_I2: return {-32768, 32767};
    case VT_UI2: return {0, 65535};
    case VT_I4:
    case VT_INT: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case VT_UI4:
    case VT_UINT: return {0, std::numeric_limits<std::uint32_t>::max()};
    case VT_I8: return {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    case VT_UI8: return {0, std::numeric_limits<unsigned long long>::max()};
    default: return {0, 0};
    }
}

// The value must already be in range, as the casts would silently cut it. VT_INT is handled by the
// default case. A VT_UI8 above the signed maximum arrives as a negative number, and the cast
// restores its bits.
Variant integerOfType(VarType type, long long value)
{
    switch (type) {
    case VT_I1: return Variant::fromI1(static_cast<std::int8_t>(value));
    case VT_UI1: return Variant::fromUI1(static_cast<std::uint8_t>(value));
    case VT_I2: return Variant::fromI2(static_cast<std::int16_t>(value));
    case VT_UI2: return Variant::fromUI2(static_cast<std::uint16_t>(value));
    case VT_I4: return Variant::fromI4(static_cast<std::int32_t>(value));
    case VT_UI4: return Variant::fromUI4(static_cast<std::uint32_t>(value));
    case VT_UINT: return Variant::fromUInt(static_cast<unsigned>(value));
    case VT_I8: return Variant::fromI8(value);
    case VT_UI8: return Variant::fromUI8(static_cast<unsigned long long>(value));
    default: return Variant::fromInt(static_cast<int>(value));
    }
}

QString integerText(const Variant& value)
{
    switch (value.type()) {
    case VT_I1: return QString::number(value.i1());
    case VT_UI1: return QString::number(value.ui1());
    case VT_I2: return QString::number(value.i2());
    case VT_UI2: return QString::number(value.ui2());
    case VT_I4:
    case VT_INT: return QString::number(value.i4());
    case VT_UI4:
    case VT_UINT: return QString::number(value.ui4());
    case VT_I8: return QString::number(value.i8());
    case VT_UI8: return QString::number(value.ui8());
    default: return QString();
    }
}

// Optional '-' and decimal digits, as a magnitude and a sign; false when the text is not of
// that form or its magnitude exceeds 64 bits. An empty text or a lone '-' has no digits.
bool scanInteger(const QString& text, bool& negative, unsigned long long& magnitude, bool& hasDigits)
{
    negative = text.startsWith(QLatin1Char('-'));
    magnitude = 0;
    hasDigits = false;
    for (int i = negative ? 1 : 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const unsigned digit = static_cast<unsigned>(c.unicode() - '0');
        // Tested before multiplying, because unsigned overflow would wrap unnoticed. After
        // 1844674407370955161 a digit 5 still fits and gives the 64-bit maximum, while a 6 is
        // refused.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
        hasDigits = true;
    }
    return true;
}

bool inRange(const IntegerRange& range, bool negative, unsigned long long magnitude)
{
    if (!negative)
        return magnitude <= range.max;
    if (range.min == 0)
        return magnitude == 0;
    // Negating a 64-bit minimum would overflow, so one is added before the negation and another,
    // unsigned, after it. For VT_I1, -128 becomes 127 and then 128, which admits "-128" and
    // refuses "-129".
    return magnitude <= static_cast<unsigned long long>(-(range.min + 1)) + 1;
}

const QString& defaultRealCharacters()
{
    static const QString characters = QStringLiteral("0123456789.,-+eE");
    return characters;
}

}  // namespace

// m_value is declared before m_original and so is initialised first; it has to take its copy
// before the argument is moved away.
PropertyGridRow::PropertyGridRow(QString name, Variant value, QString description)
    : m_name(std::move(name)),
      m_value(value),
      m_original(std::move(value)),
      m_description(std::move(description))
{
}

std::unique_ptr<PropertyGridRow> PropertyGridRow::group(QString name, QString description)
{
    auto row = std::make_unique<PropertyGridRow>(std::move(name), Variant(), std::move(description));
    row->m_group = true;
    return row;
}

void PropertyGridRow::resetOriginalValue()
{
    m_value = m_original;
    for (const auto& row : m_subRows)
        row->resetOriginalValue();
}

// A repeated option is ignored and takes no number: adding Black, Black, Gray leaves Gray at 1.
void PropertyGridRow::addOption(const QString& option)
{
    if (!m_options.contains(option))
        m_options.append(option);
}

// From here on the row counts as a group, so its own value is neither shown nor edited. No model
// is notified, so sub-rows belong in place before the row goes to PropertyGridModel::addRow().
PropertyGridRow* PropertyGridRow::addSubRow(std::unique_ptr<PropertyGridRow> row)
{
    row->m_parent = this;
    m_group = true;
    m_subRows.push_back(std::move(row));
    return m_subRows.back().get();
}

int PropertyGridRow::indexInParent() const
{
    if (!m_parent)
        return -1;
    const auto& siblings = m_parent->m_subRows;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::unique_ptr<PropertyGridRow>& row) { return row.get() == this; });
    return static_cast<int>(found - siblings.begin());
}

bool PropertyGridRow::isIntegerValue() const
{
    return rangeOf(m_value.type()).max != 0;
}

// The order of the tests matters: options outrank the value type, so an integer with named values
// gets a choice and not a number field. Groups and unsupported types get None, which makes the
// model leave their cells read-only.
PropertyGridRow::Editor PropertyGridRow::editor() const
{
    if (m_group)
        return Editor::None;
    if (!m_options.isEmpty() || m_value.type() == VT_BOOL)
        return Editor::Choice;
    if (isIntegerValue())
        return Editor::Integer;
    if (m_value.type() == VT_R8 || m_value.type() == VT_R4)
        return Editor::Real;
    if (m_value.type() == VT_BSTR)
        return Editor::Text;
    return Editor::None;
}

QString PropertyGridRow::displayText() const
{
    if (m_group)
        return QString();
    switch (m_value.type()) {
    case VT_BSTR: return QString::fromStdU16String(std::u16string(m_value.bstr().text()));
    case VT_BOOL: return m_value.boolValue() != VARIANT_FALSE ? QStringLiteral("True") : QStringLiteral("False");
    case VT_R8: return formatReal(m_value.r8(), m_format);
    case VT_R4: return formatReal(m_value.r4(), m_format);
    default: break;
    }
    // The text is empty for a type that is not an integer, and toInt() then fails, as it does for
    // numbers beyond int. With options Black, Gray, White, a value of 1 shows Gray, while 7 or -1
    // shows as the number.
    const QString number = integerText(m_value);
    bool isNumber = false;
    const int position = number.toInt(&isNumber);
    if (isNumber && position >= 0 && position < m_options.size())
        return m_options[position];  // an integer choice shows the name of its value
    return number;
}

// The display format is left out so that opening and committing an editor does not round the
// value: 3.14159 under "%.2f" shows as 3.14 but is edited as 3.14159.
QString PropertyGridRow::editText() const
{
    if (m_value.type() == VT_R8)
        return formatReal(m_value.r8());
    if (m_value.type() == VT_R4)
        return formatReal(m_value.r4());
    return displayText();
}

bool PropertyGridRow::hasOnlyValidCharacters(const QString& text) const
{
    if (m_validCharacters.isEmpty())
        return true;
    return std::all_of(text.begin(), text.end(), [this](QChar c) { return m_validCharacters.contains(c); });
}

bool PropertyGridRow::acceptsPartialText(const QString& text) const
{
    if (!hasOnlyValidCharacters(text))
        return false;
    switch (editor()) {
    case Editor::Integer: {
        bool negative = false;
        bool hasDigits = false;
        unsigned long long magnitude = 0;
        const IntegerRange range = rangeOf(m_value.type());
        // An empty text or a lone '-' passes with magnitude 0, but unsigned types refuse the '-'
        // at once. Checking the range this early blocks no good input: every integer range
        // includes zero, so each prefix of a fitting number fits too.
        if (!scanInteger(text, negative, magnitude, hasDigits) || (negative && range.min == 0))
            return false;
        return inRange(range, negative, magnitude);
    }
    case Editor::Real:
        // Characters alone are checked, so an unfinished "1e-" may stand until parseReal() judges
        // the whole text.
        return std::all_of(text.begin(), text.end(), [](QChar c) { return defaultRealCharacters().contains(c); });
    case Editor::Choice:
        return m_typedText || text.isEmpty() || m_options.contains(text) ||
               (m_value.type() == VT_BOOL && (text == QLatin1String("True") || text == QLatin1String("False")));
    case Editor::Text: return true;
    case Editor::None: return false;
    }
    return false;
}

bool PropertyGridRow::setIntegerFromText(const QString& text)
{
    bool negative = false;
    bool hasDigits = false;
    unsigned long long magnitude = 0;
    const IntegerRange range = rangeOf(m_value.type());
    if (!scanInteger(text, negative, magnitude, hasDigits) || !hasDigits || !inRange(range, negative, magnitude))
        return false;
    // The subtraction wraps in unsigned arithmetic, and the cast turns the result into the
    // negative number: 5 becomes -5. This also works for the 64-bit minimum, whose magnitude no
    // long long can hold.
    const long long value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    m_value = integerOfType(m_value.type(), value);
    return true;
}

bool PropertyGridRow::setFromText(const QString& text)
{
    if (editor() == Editor::None || !hasOnlyValidCharacters(text))
        return false;
    if (m_value.type() == VT_BOOL) {
        if (text != QLatin1String("True") && text != QLatin1String("False"))
            return false;
        m_value = Variant::fromBool(text == QLatin1String("True"));
        return true;
    }
    // An option name is tried before a number, and its position becomes the value: with Black,
    // Gray, White, "White" stores 2. If typed text is allowed, "2" stores the same through
    // setIntegerFromText().
    if (isIntegerValue() && m_options.contains(text)) {
        m_value = integerOfType(m_value.type(), m_options.indexOf(text));
        return true;
    }
    if (!m_options.isEmpty() && !m_typedText && !m_options.contains(text))
        return false;
    if (isIntegerValue())
        return setIntegerFromText(text);
    if (m_value.type() == VT_R8 || m_value.type() == VT_R4) {
        double value = 0.0;
        if (!parseReal(text, value))
            return false;
        m_value = m_value.type() == VT_R8 ? Variant::fromR8(value) : Variant::fromR4(static_cast<float>(value));
        return true;
    }
    if (m_value.type() != VT_BSTR)
        return false;
    m_value = Variant::fromText(text.toStdU16String());
    return true;
}

// Values come depth first, in the order the sub-rows were added. The test is on sub-rows and not
// on the group flag, so a group without any adds its own empty variant.
void PropertyGridRow::appendValueSequence(std::vector<Variant>& values) const
{
    if (m_subRows.empty()) {
        values.push_back(m_value);
        return;
    }
    for (const auto& row : m_subRows)
        row->appendValueSequence(values);
}

}  // namespace platform
