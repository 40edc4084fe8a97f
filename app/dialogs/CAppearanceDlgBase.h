// The common part of the appearance dialogs: a combo box of view classes over a grid of the chosen
// class's parameters, OK and Cancel. OK stays disabled while no class is chosen.
#pragma once

#include "platform/framework/InitOnShowDialog.h"

#include <string>

class QComboBox;

namespace platform {
class MessageBox;
class PropertyGrid;
}  // namespace platform

class CAppearanceDlgBase : public platform::InitOnShowDialog {
public:
    // Reads the grid and chooses the view; true when the dialog closed with OK.
    bool OnBnClickedOk();

    // The description of the grid's values: the class code, then for each top-level row the list
    // separator and its value (a row with sub-rows gives its sub-rows' values), then the separator
    // and "#". Texts are written as they stand.
    static std::string DescriptionText(int classCode, const platform::PropertyGrid& grid);

    QComboBox* m_wndViewClass = nullptr;
    platform::PropertyGrid* m_wndPropList = nullptr;
    // The combo index whose parameters the grid shows; -1 until something is shown.
    int m_nViewClass = -1;

protected:
    CAppearanceDlgBase(int dialogId, const QString& caption, const QString& label, int comboId,
                       const QStringList& classes, platform::MessageBox* messages, QWidget* parent);

    virtual void InitView() = 0;
    // Chooses the new view from the grid; an exception is shown and keeps the dialog open.
    virtual void ChooseView() = 0;
    virtual void OnCbnSelchangeViewClass() = 0;
    // The error text that refuses OK, or empty.
    virtual QString RefusalText() const { return {}; }
    // OK is enabled exactly while a class is chosen.
    void updateOk();
    // The grid and the combo from the view, once; runs when the dialog is first shown and before OK.
    void initDialog() override;

private:
    platform::MessageBox& messages() const;

    platform::MessageBox* m_messages;
    QWidget* m_ok = nullptr;
};
