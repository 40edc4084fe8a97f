/*
 * Builds the fixed error request for show and picks a box's owner.
 */
#include "platform/framework/MessageBox.h"

namespace platform {

void MessageBox::showError(QWidget* owner, const QString& text)
{
    show({owner, QStringLiteral("Error"), text, MessageIcon::Warning, MessageButtons::Ok});
}

QWidget* MessageBox::ownerOf(const MessageRequest& request) const
{
    if (request.owner)
        return request.owner;
    // The QPointer turns null when the window is destroyed.
    return m_mainWindow && m_mainWindow->isVisible() ? m_mainWindow.data() : nullptr;
}

}  // namespace platform
