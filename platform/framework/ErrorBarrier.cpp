#include "platform/framework/ErrorBarrier.h"

#include "platform/framework/MessageBox.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace platform {
namespace {

// Set while an error box is open: an error raised again while it shows (a failing repaint behind it)
// goes to the standard error stream instead of opening box after box.
bool reporting = false;

void printError(const QString& text) noexcept
{
    std::fprintf(stderr, "bxedit: %s\n", text.toLocal8Bit().constData());
}

void report(MessageBox& messages, QWidget* owner, const QString& text) noexcept
{
    if (reporting) {
        printError(text);
        return;
    }
    reporting = true;
    try {
        messages.showError(owner, text);
    } catch (...) {
        // The box itself failed (out of memory): the standard error stream is all that is left.
        printError(text);
    }
    reporting = false;
}

}  // namespace

bool runGuarded(MessageBox& messages, QWidget* owner, const std::function<void()>& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        report(messages, owner, QString::fromUtf8(error.what()));
    } catch (...) {
        report(messages, owner, QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace platform
