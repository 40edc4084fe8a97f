/*
 * Builds the grid row for one property value, labelled with the registry's name for the property
 * and, for a colour, limited to a fixed choice.
 */
#include "app/properties/PropertyValueRows.h"

#include "app/properties/CPropertyRegistry.h"

#include "bx/model/values/Color.h"

std::unique_ptr<platform::PropertyGridRow> MakePropertyValueRow(const bx::Property* property,
                                                                platform::oleaut::Variant value,
                                                                const QString& description)
{
    const std::string& name = CPropertyRegistry::GetInstance()->GetPropertyName(property);
    auto row = std::make_unique<platform::PropertyGridRow>(QString::fromStdString(name), std::move(value), description);
    if (dynamic_cast<const bx::Color*>(property)) {
        // Counts through every integer from Black to White and takes each name from toText(), so
        // the options match the text form of bx::Color.
        for (int colour = bx::Color::Black; colour <= bx::Color::White; ++colour)
            row->addOption(QString::fromStdString(bx::Color(colour).toText()));
        row->setTypedTextAllowed(false);
    }
    return row;
}
