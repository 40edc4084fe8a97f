/*
 * Turns a "name|pattern|name|pattern" string into Qt's filter text by keeping only the names and
 * joining them with ";;".
 */
#include "platform/framework/FileDialogs.h"

#include <QStringList>

namespace platform {

QString filterFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList names;
    // Steps over pairs: for "A|*.a|B|*.b|" the parts are A, *.a, B, *.b and an empty fifth, which
    // has no partner and is never read.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        names.append(parts[i]);
    }
    return names.join(QStringLiteral(";;"));
}

}  // namespace platform
