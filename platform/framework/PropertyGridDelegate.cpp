/*
 * Creates, fills and reads the in-place editors of the value column and paints the grid lines. An
 * edit runs through createEditor, setEditorData, setModelData and destroyEditor, which the view
 * calls. The open editor is remembered between the first and the last of these, so the grid can
 * commit or close it. The text it was opened with is kept as a property on the editor, and
 * setModelData compares against it to tell a real change from none.
 */
#include "platform/framework/PropertyGridDelegate.h"

#include "platform/framework/PropertyGridModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace platform {
namespace {

// Refuses keystrokes that would leave a text the row cannot take (characters, int range).
class RowTextValidator final : public QValidator {
public:
    RowTextValidator(const PropertyGridRow& row, QObject* parent) : QValidator(parent), m_row(row) {}

    State validate(QString& input, int&) const override
    {
        // There is no Intermediate result: a partial text the row tolerates counts as Acceptable,
        // so it can also be committed, and the rest is refused as it is typed.
        return m_row.acceptsPartialText(input) ? Acceptable : Invalid;
    }

private:
    const PropertyGridRow& m_row;
};

// The text an editor was opened with: committing it unchanged keeps the value as it was.
const char* const openedWithProperty = "openedWith";

QString editorText(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return QString();
}

}  // namespace

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    const PropertyGridRow* row = PropertyGridModel::rowOf(index);
    // Names in column 0 cannot be edited; a null return means that no editor opens.
    if (!row || index.column() != 1)
        return nullptr;
    QWidget* editor = nullptr;
    switch (row->editor()) {
    case PropertyGridRow::Editor::None: return nullptr;
    case PropertyGridRow::Editor::Choice: {
        auto* combo = new QComboBox(parent);
        // A choice row without options of its own is offered as True or False.
        const QStringList options =
            row->options().isEmpty() ? QStringList{QStringLiteral("True"), QStringLiteral("False")} : row->options();
        combo->addItems(options);
        // Free typing needs the row's own options as well as its permission, so the True/False
        // list can only be picked from.
        combo->setEditable(row->typedTextAllowed() && !row->options().isEmpty());
        editor = combo;
        break;
    }
    default: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // The line edit owns the validator, which keeps a reference to the row; the row must
        // outlive the editor's use.
        line->setValidator(new RowTextValidator(*row, line));
        editor = line;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("gridEditor"));
    m_openEditor = editor;
    return editor;
}

void PropertyGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Another editor may already have been opened when an old one is destroyed, so only a matching
    // pointer is cleared.
    if (m_openEditor == editor)
        m_openEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value missing from the list is shown as typed text if the box is editable; otherwise
        // index -1 leaves nothing selected.
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
    // Reads the text back from the editor instead of storing the model's text, since the two can
    // differ. If a fixed list lacks the value "X", the box shows an empty text; storing that empty
    // text means that leaving the box untouched does not overwrite "X".
    editor->setProperty(openedWithProperty, editorText(editor));
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = editorText(editor);
    // Opening and leaving an editor must not send the value through a conversion from text, so
    // unchanged text never reaches the model.
    if (text == editor->property(openedWithProperty).toString())
        return;
    model->setData(index, text, Qt::EditRole);
}

void PropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(gridLineColor());
    const QRect& r = option.rect;
    // Drawn after the base class so that the cell's background does not cover the line.
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // Only the name column gets a right edge, which forms the divider between names and values.
    if (index.column() == 0)
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter->restore();
}

QSize PropertyGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Leaves at least 4 pixels beyond the font height: with a 16 pixel font, a base height of 17
    // becomes 20, while 24 stays 24.
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
    return size;
}

}  // namespace platform
