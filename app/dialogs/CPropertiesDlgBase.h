// The common part of the vertex and edge property dialogs: the grid with one group per level, the
// id label, the count edit and OK. The values themselves live in PropertyDialogValues.
#pragma once

#include "app/properties/PropertyDialogValues.h"
#include "platform/framework/InitOnShowDialog.h"

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace platform {
class MessageBox;
class PropertyGrid;
}  // namespace platform

class CPropertiesDlgBase : public platform::InitOnShowDialog, public PropertyDialogValues {
public:
    // Called on OK after the values were read; an error text keeps the dialog open and is shown
    // in an "Error" box.
    using WriteBack = std::function<std::string(const PropertyDialogValues&)>;

    // Reads the grid's groups into the value lists and the controls into the members; closes with
    // OK unless a count or id is refused or the write-back fails. True when the dialog closed.
    bool OnBnClickedOk();

    platform::PropertyGrid* m_wndPropList = nullptr;
    WriteBack m_writeBack;

protected:
    // `messages`: where refusals are shown; null: the application's boxes.
    CPropertiesDlgBase(int dialogId, const QString& caption, int width, int height, platform::MessageBox* messages,
                       QWidget* parent);

    // Control state from the members, before the grid is filled.
    virtual void InitControls() = 0;
    // Members from the controls (the framework's data exchange); false after a refusal message.
    virtual bool UpdateData() = 0;

    QLabel* addLabel(const QString& text, int id, int x, int y, int width, int height);
    QCheckBox* addCheckBox(const QString& text, int id, int x, int y, int width, int height);
    QLineEdit* addEdit(int id, int x, int y, int width, int height, bool digitsOnly);
    void addLine(int x, int y, int width);
    void addButtons(int y);
    void placeGrid(int x, int y, int width, int height);
    // The integer of an edit; false after "Please enter an integer." (and focus on the edit).
    bool readInteger(QLineEdit& edit, int& value);
    // As readInteger, and within min..max, else the range message.
    bool readInteger(QLineEdit& edit, int& value, int min, int max);
    platform::MessageBox& messages() const;
    // Sets the controls from the members and fills the grid from the value lists, once; runs when the
    // dialog is first shown, and before OK or a check box reads anything. Callers set the members
    // and load the values before.
    void initDialog() override;

private:
    void fillGrid();
    void refuse(QLineEdit& edit, const QString& text);

    platform::MessageBox* m_messages;
};
