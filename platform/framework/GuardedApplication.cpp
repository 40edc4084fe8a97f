#include "platform/framework/GuardedApplication.h"

#include "platform/framework/ErrorBarrier.h"

#include <clocale>

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv, MessageBox& messages)
    : QApplication(argc, argv),
      m_messages(messages)
{
    // Qt's constructor took the C runtime's locale from the environment; numbers stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the caller sees the event as not handled.
    bool handled = false;
    runGuarded(m_messages, nullptr, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace platform
