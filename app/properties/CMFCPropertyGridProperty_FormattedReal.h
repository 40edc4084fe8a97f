// A grid row that shows its real value through a printf-style format ("%.2f" when none is set); the
// value itself keeps its full precision.
#pragma once

#include "platform/framework/PropertyGridRow.h"

class CMFCPropertyGridProperty_FormattedReal final : public platform::PropertyGridRow {
public:
    CMFCPropertyGridProperty_FormattedReal(QString name, double value, QString description);

    // The format text; empty: "%.2f".
    void SetFormat(const QString& format);
    const QString& GetFormat() const { return m_strFormat; }
    // The value as shown: a double or single-precision value through the format, any other an
    // empty text.
    QString FormatProperty() const;

private:
    QString m_strFormat;
};
