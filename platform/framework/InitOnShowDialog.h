// A dialog that fills its controls once, when it is first shown or when OnInitDialog is called
// before that (tests and OK handlers read the controls without showing the dialog).
#pragma once

#include <QDialog>

namespace platform {

class InitOnShowDialog : public QDialog {
public:
    using QDialog::QDialog;

    // Runs initDialog the first time only; always true, as a dialog's initialisation hook answers.
    bool OnInitDialog();
    void setVisible(bool visible) override;

protected:
    // Fills the controls from the dialog's members.
    virtual void initDialog() = 0;

private:
    bool m_initialised = false;
};

}  // namespace platform
