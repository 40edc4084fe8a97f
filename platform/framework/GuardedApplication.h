// The program's QApplication: an exception that escapes an event handler stops here and is shown
// in the error box instead of unwinding through Qt. The C runtime keeps the C locale's numbers
// (decimal point '.') whatever locale the user's environment names.
#pragma once

#include <QApplication>

namespace platform {

class MessageBox;

class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, MessageBox& messages);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageBox& m_messages;
};

}  // namespace platform
