/*
 * Turns dialog units into pixels with two base units measured from a font: 4 horizontal units make
 * one base width and 8 vertical units one base height. The single-value conversions do the
 * rounding, and rectangles, widget placement and frame sizes are built on them.
 */
#include "platform/framework/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace platform {
namespace {

// MulDiv: value * numerator / denominator rounded half away from zero, in 64 bits.
int mulDiv(int value, int numerator, int denominator)
{
    // The product is widened before multiplying, so it cannot overflow. Half the divisor moves
    // away from zero: 7 * 6 / 4 is 10.5 and gives 44 / 4 = 11, and -7 gives -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing by 26 leaves twice the average width, so adding 1 and halving rounds it: 350 / 26
    // is 13, and 14 / 2 gives 7.
    m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QFont DialogUnits::dialogFont()
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    // 7680 / 720.0 is 10.67, so the font is 11 pixels high; an integer division would give 10.
    font.setPixelSize(static_cast<int>(std::lround(80 * 96 / 720.0)));
    return font;
}

const DialogUnits& DialogUnits::standard()
{
    static const DialogUnits units(dialogFont());
    return units;
}

int DialogUnits::toPixelsX(int units) const
{
    return mulDiv(units, m_baseX, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, m_baseY, 8);
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    // Position and size are rounded separately. With a base width of 6, x = 1 and width = 1 become
    // 2 pixels each, though 2 units together make 3.
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height));
}

void DialogUnits::place(QWidget& widget, int x, int y, int width, int height) const
{
    widget.setGeometry(toPixels(x, y, width, height));
}

void DialogUnits::setUpFrame(QWidget& dialog, int id, const QString& caption, int width, int height) const
{
    dialog.setObjectName(controlName(id));
    dialog.setWindowTitle(caption);
    dialog.setFont(dialogFont());
    dialog.setFixedSize(toPixelsX(width), toPixelsY(height));
}

QString DialogUnits::controlName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

}  // namespace platform
