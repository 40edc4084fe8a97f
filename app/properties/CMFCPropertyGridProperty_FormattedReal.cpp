/*
 * The row's format is used twice, by the base row for display and by FormatProperty for the text
 * it returns, and both fall back on one default when it is empty.
 */
#include "app/properties/CMFCPropertyGridProperty_FormattedReal.h"

#include "platform/framework/RealFormat.h"

namespace {

const QString& defaultFormat()
{
    static const QString format = QStringLiteral("%.2f");
    return format;
}

}  // namespace

CMFCPropertyGridProperty_FormattedReal::CMFCPropertyGridProperty_FormattedReal(QString name, double value,
                                                                               QString description)
    : PropertyGridRow(std::move(name), platform::oleaut::Variant::fromR8(value), std::move(description))
{
    setDisplayFormat(defaultFormat());
}

void CMFCPropertyGridProperty_FormattedReal::SetFormat(const QString& format)
{
    // The empty text is stored as it is, so GetFormat tells that no format was set.
    m_strFormat = format;
    setDisplayFormat(format.isEmpty() ? defaultFormat() : format);
}

QString CMFCPropertyGridProperty_FormattedReal::FormatProperty() const
{
    const QString& format = m_strFormat.isEmpty() ? defaultFormat() : m_strFormat;
    switch (value().type()) {
    // With "%.2f" the value 3.14159 becomes "3.14".
    case platform::oleaut::VT_R8: return platform::formatReal(value().r8(), format);
    case platform::oleaut::VT_R4: return platform::formatReal(value().r4(), format);
    default: return {};
    }
}
