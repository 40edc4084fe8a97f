/*
 * Translates a MessageRequest into a modal QMessageBox and the pressed button back into a
 * MessageAnswer. The helper switches map icon, buttons and default; makeBox() builds the box from
 * them without blocking, and show() runs it.
 */
#include "platform/framework/QtMessageBox.h"

#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    // Reached for None and for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton qtButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBox::makeBox(const MessageRequest& request) const
{
    auto box = std::make_unique<QMessageBox>(qtIcon(request.icon), request.caption, request.text,
                                             qtButtons(request.buttons), ownerOf(request));
    box->setObjectName(QStringLiteral("messageBox"));
    // Keeps Qt from detecting rich text: "<b>x</b>" shows its tags literally.
    box->setTextFormat(Qt::PlainText);
    // With a lone OK button, the request's defaultButton is ignored.
    if (request.buttons != MessageButtons::Ok)
        box->setDefaultButton(qtButton(request.defaultButton));
    return box;
}

MessageAnswer QtMessageBox::show(const MessageRequest& request)
{
    // Owned here although it may have a Qt parent: the box is destroyed on return and does not
    // pile up under its owner.
    const std::unique_ptr<QMessageBox> box = makeBox(request);
    // Escape counts as Cancel, or as No in a Yes/No box, since Qt picks that escape button.
    switch (box->exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

}  // namespace platform
