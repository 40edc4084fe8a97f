// Message boxes. The editor asks through this interface, so that tests script the answer instead
// of blocking in exec().
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

enum class MessageIcon { None, Warning, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    QWidget* owner = nullptr;  // null: a box without owner window
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The button that Return presses in a question; a box with only OK has OK.
    MessageAnswer defaultButton = MessageAnswer::Yes;
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows the box modally and returns the button pressed (closing it gives Cancel, or No
    // without a Cancel button, or Ok).
    virtual MessageAnswer show(const MessageRequest& request) = 0;

    // The program's error box: caption "Error", warning icon, OK.
    void showError(QWidget* owner, const QString& text);

    // A box without owner takes the main window as its owner once that is shown, so that it stands
    // centred over it and above it; before, it stays without owner.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    // The owner the box gets.
    QWidget* ownerOf(const MessageRequest& request) const;

private:
    QPointer<QWidget> m_mainWindow;
};

}  // namespace platform
