// The one place where exceptions stop before they reach the Qt event loop.
#pragma once

#include <functional>

class QWidget;

namespace platform {

class MessageBox;

// Runs the work; an exception that escapes it is shown in the error box ("Error", warning icon)
// owned by the widget; one raised while that box is open goes to the standard error stream. Returns
// false when the work ended with an exception.
bool runGuarded(MessageBox& messages, QWidget* owner, const std::function<void()>& work) noexcept;

}  // namespace platform
