/*
 * Translates QWizard's page callbacks into first-time setup, activation and the writing of
 * answers. The sheet calls activate, while validatePage serves Next and Finish and cleanupPage
 * serves Back; handlers called on leaving run through the sheet's guard.
 */
#include "app/CNewSpaceWizPage.h"

#include "app/CNewSpaceWiz.h"

#include "platform/framework/DialogUnits.h"

#include <stdexcept>

CNewSpaceWizPage::CNewSpaceWizPage(int dialogId, const QString& caption, int buttons)
    : m_dialogId(dialogId),
      m_caption(caption),
      m_buttons(buttons)
{
    setObjectName(controlName(dialogId));
    setWindowTitle(caption);
    setFont(platform::DialogUnits::dialogFont());
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    setFixedSize(units.toPixelsX(402), units.toPixelsY(153));
}

QString CNewSpaceWizPage::controlName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

void CNewSpaceWizPage::activate()
{
    if (!m_initialised) {
        // Set before the call, so setup that throws is not run a second time.
        m_initialised = true;
        OnInitDialog();
    }
    OnSetActive();
}

CNewSpaceWiz& CNewSpaceWizPage::sheet() const
{
    auto* owner = qobject_cast<CNewSpaceWiz*>(wizard());
    if (!owner)
        throw std::logic_error("The wizard page belongs to no new-space wizard");
    return *owner;
}

bool CNewSpaceWizPage::validatePage()
{
    if (sheet().currentPage() != this)
        return true;
    // A page made with Back | Finish has 5, and 5 & 4 is not zero, so it takes the finish handler.
    if ((m_buttons & Finish) != 0)
        return sheet().guarded([this] { return OnWizardFinish(); });
    return sheet().guarded([this] { return OnKillActive(); });
}

void CNewSpaceWizPage::cleanupPage()
{
    // Back leaves the current page; a cancel or restart cleans every page and writes nothing.
    if (sheet().isClosing() || sheet().currentPage() != this)
        return;
    // The result is dropped because cleanupPage returns nothing: unlike Next, Back cannot be
    // refused here.
    sheet().guarded([this] { return OnKillActive(); });
}
