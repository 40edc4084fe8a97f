/*
 * Splits the template string into its fields and derives the file dialog's filter and suffix from
 * them.
 */
#include "platform/framework/DocTemplateStrings.h"

#include <QStringList>

namespace platform {

DocTemplateStrings DocTemplateStrings::parse(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('\n'));
    const auto field = [&fields](int index) { return index < fields.size() ? fields[index] : QString(); };
    // Follows the struct's declaration order; an eighth field or later is ignored.
    return {field(0), field(1), field(2), field(3), field(4), field(5), field(6)};
}

QString DocTemplateStrings::fileDialogFilter() const
{
    const QString all = QStringLiteral("All Files (*)");
    return filterName.isEmpty() ? all : filterName + QStringLiteral(";;") + all;
}

QString DocTemplateStrings::defaultSuffix() const
{
    // ".bxx" gives "bxx", and "bxx" stays as it is.
    return filterExt.startsWith(QLatin1Char('.')) ? filterExt.mid(1) : filterExt;
}

}  // namespace platform
