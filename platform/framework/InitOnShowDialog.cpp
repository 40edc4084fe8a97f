/*
 * Runs initDialog at most once, either through a direct OnInitDialog call or just before the
 * dialog becomes visible.
 */
#include "platform/framework/InitOnShowDialog.h"

namespace platform {

bool InitOnShowDialog::OnInitDialog()
{
    if (m_initialised)
        return true;
    // Set before initDialog runs, so a nested call from there, even by showing the dialog, returns
    // at once.
    m_initialised = true;
    initDialog();
    return true;
}

void InitOnShowDialog::setVisible(bool visible)
{
    if (visible)
        OnInitDialog();
    QDialog::setVisible(visible);
}

}  // namespace platform
