// Dialog-unit geometry: converts layouts given in dialog units to pixels with base units taken from
// the dialog font, as the Windows dialog manager does.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace platform {

class DialogUnits {
public:
    // Base units from the font: the average width of the 52 Latin letters (rounded to nearest) and
    // the font's height.
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    // The dialogs' font: "MS Shell Dlg" at 8 points, sized in pixels at 96 dpi.
    static QFont dialogFont();
    // Base units of dialogFont(); computed once.
    static const DialogUnits& standard();

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;
    // Sets the widget's geometry from a rectangle in dialog units.
    void place(QWidget& widget, int x, int y, int width, int height) const;
    // A dialog or wizard page of the resource id: its objectName, caption, the dialog font and its
    // fixed size in dialog units.
    void setUpFrame(QWidget& dialog, int id, const QString& caption, int width, int height) const;

    // "id<number>", the objectName of the dialog or control with that resource id.
    static QString controlName(int id);

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace platform
