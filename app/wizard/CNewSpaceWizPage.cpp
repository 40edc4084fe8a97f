/*
 * Translates the wizard's page events into the hooks that pages override. The sheet calls activate
 * when a page becomes current; Qt calls validatePage for Next or Finish and cleanupPage for Back,
 * and both run the page's hook through the sheet's guard, so an exception counts as a refusal.
 */
#include "app/wizard/CNewSpaceWizPage.h"

#include "app/wizard/NewSpaceSheet.h"

#include "platform/framework/DialogUnits.h"

#include <stdexcept>

CNewSpaceWizPage::CNewSpaceWizPage(int dialogId, const QString& caption, int buttons)
    : m_dialogId(dialogId),
      m_caption(caption),
      m_buttons(buttons)
{
    platform::DialogUnits::standard().setUpFrame(*this, dialogId, caption, 402, 153);
}

QString CNewSpaceWizPage::controlName(int id)
{
    return platform::DialogUnits::controlName(id);
}

void CNewSpaceWizPage::activate()
{
    if (!m_initialised) {
        // Set before the call, so a set-up that throws is not run a second time.
        m_initialised = true;
        OnInitDialog();
    }
    OnSetActive();
}

NewSpaceSheet& CNewSpaceWizPage::sheet() const
{
    auto* owner = dynamic_cast<NewSpaceSheet*>(wizard());
    if (!owner)
        throw std::logic_error("The wizard page belongs to no new-space wizard");
    return *owner;
}

bool CNewSpaceWizPage::validatePage()
{
    NewSpaceSheet& owner = sheet();
    if (wizard()->currentPage() != this)
        return true;
    if ((m_buttons & Finish) != 0)
        return owner.guarded([this] { return OnWizardFinish(); });
    return owner.guarded([this] { return OnKillActive(); });
}

void CNewSpaceWizPage::cleanupPage()
{
    // Back leaves the current page; a cancel or restart cleans every page and writes nothing.
    NewSpaceSheet& owner = sheet();
    if (owner.isClosing() || wizard()->currentPage() != this)
        return;
    // The result is dropped: unlike Next, Back cannot be held up by a refusal.
    owner.guarded([this] { return OnKillActive(); });
}
