// One row of a property grid, without widgets: a name, a VARIANT value with the value it started
// with, a description (stored, not shown), the options of a choice row, the characters an edit
// may hold, the display format of a real, and sub-rows. A row with sub-rows is a group.
#pragma once

#include "platform/oleaut/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

class PropertyGridRow {
public:
    // How a row's value is edited.
    enum class Editor { None, Text, Integer, Real, Choice };

    // A value row; its original value is `value`.
    PropertyGridRow(QString name, oleaut::Variant value, QString description);
    // Rows may be of derived classes (a real with its own format); the grid deletes them as rows.
    virtual ~PropertyGridRow() = default;
    PropertyGridRow(const PropertyGridRow&) = delete;
    PropertyGridRow& operator=(const PropertyGridRow&) = delete;
    // A group row: no value of its own, sub-rows added later.
    static std::unique_ptr<PropertyGridRow> group(QString name, QString description = QString());

    const QString& name() const { return m_name; }
    const QString& description() const { return m_description; }
    const oleaut::Variant& value() const { return m_value; }
    const oleaut::Variant& originalValue() const { return m_original; }
    void setValue(oleaut::Variant value) { m_value = std::move(value); }
    // Puts this row and its sub-rows back to their original values.
    void resetOriginalValue();
    bool isGroup() const { return m_group; }

    // Adds a choice, once; a row with options is edited by a combo box. The options of an integer
    // row name its values 0, 1, 2, ... in order (a colour shown as "Black", "Gray", "White").
    void addOption(const QString& option);
    const QStringList& options() const { return m_options; }
    // Whether text may be typed into a choice row (false: only its options).
    void setTypedTextAllowed(bool allowed) { m_typedText = allowed; }
    bool typedTextAllowed() const { return m_typedText; }
    // The only characters an edit of this row may hold; empty: those of the value type.
    void setValidCharacters(const QString& characters) { m_validCharacters = characters; }
    const QString& validCharacters() const { return m_validCharacters; }
    // The printf-style format that shows a real ("%.2f"); empty: the shortest exact text.
    void setDisplayFormat(const QString& format) { m_format = format; }

    PropertyGridRow* addSubRow(std::unique_ptr<PropertyGridRow> row);
    int subRowCount() const { return static_cast<int>(m_subRows.size()); }
    PropertyGridRow* subRow(int index) const { return m_subRows.at(static_cast<std::size_t>(index)).get(); }
    PropertyGridRow* parent() const { return m_parent; }
    // Position among the parent's sub-rows; -1 for a top-level row.
    int indexInParent() const;

    Editor editor() const;
    // The value as the grid shows it.
    QString displayText() const;
    // The value as an editor starts with it: full precision for reals.
    QString editText() const;
    // Sets the value from edited text; false (value unchanged) when the text is refused.
    bool setFromText(const QString& text);
    // Whether the text is acceptable while it is being typed (characters and range).
    bool acceptsPartialText(const QString& text) const;

    // The values of the row's leaves in order: its own value, or its sub-rows' values.
    void appendValueSequence(std::vector<oleaut::Variant>& values) const;

private:
    bool isIntegerValue() const;
    bool hasOnlyValidCharacters(const QString& text) const;
    bool setIntegerFromText(const QString& text);

    QString m_name;
    oleaut::Variant m_value;
    oleaut::Variant m_original;
    QString m_description;
    QStringList m_options;
    bool m_typedText = true;
    QString m_validCharacters;
    QString m_format;
    bool m_group = false;
    std::vector<std::unique_ptr<PropertyGridRow>> m_subRows;
    PropertyGridRow* m_parent = nullptr;
};

}  // namespace platform
