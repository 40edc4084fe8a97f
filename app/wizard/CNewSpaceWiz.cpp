/*
 * Runs seven pages as one modal wizard and passes each page change on to the page that has become
 * current. DoModal restarts the sheet, hands it to the runner and turns the dialog result into
 * ID_WIZFINISH or IDCANCEL; the pages must have been added before that. The flag m_closing tells
 * pages whether leaving them may write answers, and guarded is the shared wrapper for page work
 * that may throw.
 */
#include "app/wizard/CNewSpaceWiz.h"

#include "app/wizard/CNewSpaceWizCreateGraphPage.h"
#include "app/wizard/CNewSpaceWizFinalPage.h"
#include "app/wizard/CNewSpaceWizPropsPage.h"
#include "app/wizard/CNewSpaceWizPropsPage2.h"
#include "app/wizard/CNewSpaceWizVerticesEdgesPage.h"
#include "app/wizard/CNewSpaceWizViewPropsPage.h"
#include "app/wizard/CNewSpaceWizViewPropsPage2.h"

#include "platform/framework/DialogUnits.h"
#include "platform/framework/ErrorBarrier.h"
#include "platform/framework/WizardRunner.h"

CNewSpaceWiz::CNewSpaceWiz(platform::DialogRunner& dialogs, platform::MessageBox& messages, QWidget* parent)
    : QWizard(parent),
      m_dialogs(dialogs),
      m_messages(messages)
{
    setObjectName(QStringLiteral("NewSpaceWizard"));
    setWindowTitle(QStringLiteral("New Space"));
    setWizardStyle(QWizard::ClassicStyle);
    setFont(platform::DialogUnits::dialogFont());
    connect(this, &QWizard::currentIdChanged, this, &CNewSpaceWiz::OnCurrentPageChanged);
}

void CNewSpaceWiz::AddNewSpacePages(int randomVertices, int randomEdges)
{
    addPage(new CNewSpaceWizPropsPage);
    addPage(new CNewSpaceWizPropsPage2);
    addPage(new CNewSpaceWizViewPropsPage);
    addPage(new CNewSpaceWizViewPropsPage2);
    addPage(new CNewSpaceWizCreateGraphPage);
    auto* rows = new CNewSpaceWizVerticesEdgesPage;
    // Set before the page is first activated, because its OnInitDialog copies the counts into the
    // edits only once.
    rows->m_nRandomVertices = randomVertices;
    rows->m_nRandomEdges = randomEdges;
    addPage(rows);
    addPage(new CNewSpaceWizFinalPage);
}

int CNewSpaceWiz::DoModal(platform::WizardRunner& runner)
{
    // The restart cleans up the pages of an earlier run without writing their answers again.
    m_closing = true;
    restart();
    m_closing = false;
    const int result = runner.run(*this);
    return result == QDialog::Accepted ? ID_WIZFINISH : IDCANCEL;
}

bool CNewSpaceWiz::guarded(const std::function<bool()>& work)
{
    // If work throws, the assignment is not reached and the caller sees false, as for a refusal.
    bool passed = false;
    platform::runGuarded(m_messages, this, [&] { passed = work(); });
    return passed;
}

void CNewSpaceWiz::done(int result)
{
    // Stays set until the next DoModal clears it, so page cleanups after a cancel write nothing.
    if (result != QDialog::Accepted)
        m_closing = true;
    QWizard::done(result);
}

void CNewSpaceWiz::OnCurrentPageChanged(int id)
{
    // An id without a page, such as -1 when no page is current, gives null and is ignored.
    auto* current = dynamic_cast<CNewSpaceWizPage*>(page(id));
    if (!current)
        return;
    setWindowTitle(current->caption());
    guarded([current] {
        current->activate();
        return true;
    });
}
