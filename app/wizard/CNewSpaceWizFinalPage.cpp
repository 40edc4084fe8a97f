/*
 * Offers the initial layout as five radio buttons whose index is the stored answer, from 0 for no
 * layout to 4 for force-directed. The choice reaches the sheet only on Finish; going Back writes
 * nothing, and the button stays checked for the next visit.
 */
#include "app/wizard/CNewSpaceWizFinalPage.h"

#include "app/wizard/NewSpaceSheet.h"

#include "platform/framework/DialogUnits.h"

#include <QButtonGroup>
#include <QRadioButton>

CNewSpaceWizFinalPage::CNewSpaceWizFinalPage() : CNewSpaceWizPage(IDD, QStringLiteral("New Space"), Back | Finish)
{
    struct Choice {
        const char* text;
        int x, y, width;
    };
    static const Choice choices[] = {{"No Layout", 21, 23, 49},
                                     {"Square Grid Layout", 96, 23, 77},
                                     {"Tree Layout", 21, 39, 54},
                                     {"Radial Layout", 21, 55, 59},
                                     {"Force-Directed Layout", 21, 71, 86}};
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QRadioButton(QString::fromLatin1(choices[i].text), this);
        m_buttons[i]->setObjectName(controlName(IDC_NO_LAYOUT + i));
        units.place(*m_buttons[i], choices[i].x, choices[i].y, choices[i].width, 10);
        group->addButton(m_buttons[i], IDC_NO_LAYOUT + i);
    }
    // Hidden rather than left out, so that the later indexes hold: Tree Layout is button 2 with id
    // 1062 and gives m_nLayout 2.
    m_buttons[1]->hide();
}

void CNewSpaceWizFinalPage::OnInitDialog()
{
    m_buttons[0]->setChecked(true);
}

bool CNewSpaceWizFinalPage::OnWizardFinish()
{
    for (int i = 0; i < 5; ++i)
        if (m_buttons[i]->isChecked())
            sheet().m_nLayout = i;
    return true;
}
