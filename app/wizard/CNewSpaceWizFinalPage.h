// Page 319 of the new-space wizard, "New Space": the initial layout. The square grid's button
// exists but stays hidden.
#pragma once

#include "app/wizard/CNewSpaceWizPage.h"

class QRadioButton;

class CNewSpaceWizFinalPage : public CNewSpaceWizPage {
    Q_OBJECT
public:
    enum { IDD = 319, IDC_NO_LAYOUT = 1060 };

    CNewSpaceWizFinalPage();

    // The sheet's layout: the checked button's id minus 1060.
    bool OnWizardFinish() override;

protected:
    void OnInitDialog() override;

private:
    QRadioButton* m_buttons[5] = {};
};
