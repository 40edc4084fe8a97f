/*
 * Builds grid rows from a view class's parameter descriptors. Both fill functions pass each
 * descriptor with a text, either its default or a supplied value, to rowFor, which picks the row's
 * form and VARIANT type by the descriptor's kind. A colour becomes a group with three number rows,
 * and a choice becomes a row limited to its options. Finished rows are moved into the grid, which
 * is not cleared first.
 */
#include "app/properties/PropertyGrids.h"

#include "bx/model/support/ReadValue.h"
#include "platform/framework/PropertyGrid.h"

#include <memory>
#include <string_view>

using platform::PropertyGridRow;
using platform::oleaut::Variant;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The decimal number at the start of the text; 0 when it does not begin with one.
int leadingDecimal(std::string_view text)
{
    int value = 0;
    bx::parseValue<int>(text, value);
    return value;
}

// The red, green and blue parts of a colour text, cut at its first and second ','.
void splitColour(std::string_view text, std::string_view parts[3])
{
    const std::size_t first = text.find(',');
    // Without a comma the whole text serves all three parts, so "128" gives a grey of 128, 128,
    // 128.
    if (first == std::string_view::npos) {
        parts[0] = parts[1] = parts[2] = text;
        return;
    }
    const std::size_t second = text.find(',', first + 1);
    parts[0] = text.substr(0, first);
    if (second == std::string_view::npos) {
        parts[1] = text.substr(first + 1);
        // With a single comma the third part is the whole text again. As only its leading number
        // is read later, "10,20" gives 10, 20 and 10.
        parts[2] = text;
        return;
    }
    parts[1] = text.substr(first + 1, second - first - 1);
    parts[2] = text.substr(second + 1);
}

std::unique_ptr<PropertyGridRow> colourRow(const bx::View::PropertyDescriptor& descriptor, std::string_view text)
{
    static const char* const names[] = {"Red", "Green", "Blue"};
    static const char* const descriptions[] = {"R", "G", "B"};
    // These are views into `text`, not copies, so they are valid only as long as its characters
    // are; they are used up within this call.
    std::string_view parts[3];
    splitColour(text, parts);
    auto group = PropertyGridRow::group(fromUtf8(descriptor.name));
    for (int i = 0; i < 3; ++i) {
        auto component =
            std::make_unique<PropertyGridRow>(QString::fromLatin1(names[i]), Variant::fromInt(leadingDecimal(parts[i])),
                                              QString::fromLatin1(descriptions[i]));
        // Digits only, so neither a sign nor a separator can be typed into a component.
        component->setValidCharacters(QStringLiteral("0123456789"));
        group->addSubRow(std::move(component));
    }
    return group;
}

std::unique_ptr<PropertyGridRow> choiceRow(const bx::View::PropertyDescriptor& descriptor, std::string_view text)
{
    QString description = QStringLiteral("Can be");
    // The choices form an array ended by a null pointer. It is walked once for the description,
    // such as "Can be A B", and once more for the options, as the row must exist before it can
    // take them.
    for (const char* const* choice = descriptor.choices; *choice; ++choice)
        description += QLatin1Char(' ') + fromUtf8(*choice);
    auto row = std::make_unique<PropertyGridRow>(fromUtf8(descriptor.name),
                                                 Variant::fromText(fromUtf8(text).toStdU16String()), description);
    for (const char* const* choice = descriptor.choices; *choice; ++choice)
        row->addOption(fromUtf8(*choice));
    row->setTypedTextAllowed(false);
    return row;
}

// The rows of one descriptor; null for a kind that has none.
std::unique_ptr<PropertyGridRow> rowFor(const bx::View::PropertyDescriptor& descriptor, std::string_view text)
{
    const QString name = fromUtf8(descriptor.name);
    switch (descriptor.kind) {
    case bx::View::Integer:
        return std::make_unique<PropertyGridRow>(name, Variant::fromI4(leadingDecimal(text)),
                                                 QStringLiteral("Integer"));
    case bx::View::Text:
        return std::make_unique<PropertyGridRow>(name, Variant::fromText(fromUtf8(text).toStdU16String()),
                                                 QStringLiteral("String"));
    case bx::View::Boolean:
        // Only the exact spelling "True" is true; "true", "1" and an empty text all give false.
        return std::make_unique<PropertyGridRow>(name, Variant::fromBool(text == "True"),
                                                 QStringLiteral("True or False"));
    // A choice without a list gets no row, which also protects choiceRow from reading a null
    // array.
    case bx::View::Choice: return descriptor.choices ? choiceRow(descriptor, text) : nullptr;
    case bx::View::Color: return colourRow(descriptor, text);
    default: return nullptr;
    }
}

}  // namespace

void FillGridFromDescriptors(platform::PropertyGrid& grid, const bx::View::PropertyDescriptors& descriptors)
{
    // Descriptors without a row are skipped, so a row's position in the grid can be lower than its
    // descriptor's index.
    for (const auto& descriptor : descriptors)
        if (auto row = rowFor(descriptor, descriptor.defaultValue))
            grid.addRow(std::move(row));
}

void FillGridFromDescriptorsAndValues(platform::PropertyGrid& grid, const bx::View::PropertyDescriptors& descriptors,
                                      const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        // Values are matched by descriptor index, not by row, so a descriptor that yields no row
        // still uses up its entry in `values`.
        const std::string_view text = i < values.size() ? std::string_view(values[i]) : std::string_view();
        if (auto row = rowFor(descriptors[i], text))
            grid.addRow(std::move(row));
    }
}
