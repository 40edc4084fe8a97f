/*
 * Fills in the fixed parts of an error request and passes it to the virtual show, ignoring the
 * answer.
 */
#include "platform/framework/MessageBox.h"

namespace platform {

void MessageBox::showError(QWidget* owner, const QString& text)
{
    show({owner, QStringLiteral("Error"), text, MessageIcon::Warning, MessageButtons::Ok});
}

}  // namespace platform
