// Test helper: an edit in progress in a property grid, its editor still open.
#pragma once

#include "platform/framework/PropertyGrid.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

// Opens the row's editor and types the text into it (a choice: selects it) without committing.
inline void typeIntoEditor(platform::PropertyGrid& grid, platform::PropertyGridRow* row, const QString& text)
{
    const QModelIndex cell = grid.valueIndex(row);
    grid.setCurrentIndex(cell);
    if (!grid.openEditor())
        grid.edit(cell);
    QWidget* editor = grid.openEditor();
    ASSERT_NE(editor, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        ASSERT_GE(combo->findText(text), 0) << text.toStdString();
        combo->setCurrentIndex(combo->findText(text));
    } else {
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        qobject_cast<QLineEdit*>(editor)->setText(text);
    }
}
