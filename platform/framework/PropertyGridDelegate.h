// Creates the editor of a property grid cell when editing starts (one at a time, never one per
// row), and draws the grid lines.
#pragma once

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

namespace platform {

class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor gridLineColor() { return QColor(236, 233, 216); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The editor now open, or null.
    QWidget* openEditor() const { return m_openEditor; }

private:
    mutable QPointer<QWidget> m_openEditor;
};

}  // namespace platform
