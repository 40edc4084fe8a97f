/*
 * Prints each message and answers at once, so that a run without a user goes on.
 */
#include "platform/framework/StderrMessageBox.h"

#include <cstdio>

namespace platform {

MessageAnswer StderrMessageBox::show(const MessageRequest& request)
{
    QString text = request.text;
    // Line breaks become spaces, so that one box stays one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "bxedit: %s: %s\n", request.caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    switch (request.buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    default: return MessageAnswer::No;
    }
}

}  // namespace platform
