/*
 * Builds typed reads and writes on the virtual value() and setValue(), so that a store only has to
 * keep text; the reads fall back on the caller's default.
 */
#include "platform/framework/SettingsStore.h"

#include <charconv>
#include <string>

namespace platform {

int SettingsStore::readInt(const QString& section, const QString& name, int defaultValue) const
{
    const std::optional<QString> text = value(section, name);
    if (!text)
        return defaultValue;
    const std::string digits = text->trimmed().toStdString();
    int result = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, result);
    // from_chars stops at the first character it cannot use, so "12px" leaves stop before end and
    // gives the default, as do "+5", an empty text and 99999999999, which overflows int.
    if (error != std::errc() || stop != end || digits.empty())
        return defaultValue;
    return result;
}

QString SettingsStore::readString(const QString& section, const QString& name, const QString& defaultValue) const
{
    return value(section, name).value_or(defaultValue);
}

void SettingsStore::writeInt(const QString& section, const QString& name, int number)
{
    setValue(section, name, QString::number(number));
}

void SettingsStore::writeString(const QString& section, const QString& name, const QString& text)
{
    setValue(section, name, text);
}

}  // namespace platform
