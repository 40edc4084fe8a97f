#include "platform/framework/ErrorBarrier.h"

#include "platform/framework/MessageBox.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace platform {
namespace {

void report(MessageBox& messages, QWidget* owner, const QString& text) noexcept
{
    try {
        messages.showError(owner, text);
    } catch (...) {
        // The box itself failed (out of memory): the standard error stream is all that is left.
        std::fprintf(stderr, "bxedit: %s\n", text.toLocal8Bit().constData());
    }
}

} // namespace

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

} // namespace platform
