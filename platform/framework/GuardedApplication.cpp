/*
 * Wraps event delivery in runGuarded, so that an exception from a handler ends in an error box
 * without an owner window.
 */
#include "platform/framework/GuardedApplication.h"

#include "platform/framework/ErrorBarrier.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv, MessageBox& messages)
    : QApplication(argc, argv),
      m_messages(messages)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the caller sees the event as not handled.
    bool handled = false;
    runGuarded(m_messages, nullptr, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace platform
