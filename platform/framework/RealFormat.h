// Locale-free text of a double: a printf-style format of the forms "%f", "%.Nf", "%e", "%.Ne",
// "%g", "%.Ng", or the shortest text that reads back exactly.
#pragma once

#include <QString>

namespace platform {

// The value through `format`; an empty or unknown format gives the shortest round-trip text.
QString formatReal(double value, const QString& format = QString());
// The whole text as a double in the C locale ('.' or ',' as the decimal point); false when the
// text is not one finite number.
bool parseReal(const QString& text, double& value);

}  // namespace platform
