/*
 * Runs Qt's file dialog modally for both opening and saving; runDialog() does the work, and the
 * accept mode makes the difference.
 */
#include "platform/framework/QtFileDialogs.h"

#include <QFileDialog>

namespace platform {
namespace {

std::optional<QString> runDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(request.owner, request.caption, request.initialPath, request.filter);
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("openFileDialog")
                                                         : QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving also takes a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Cancelling gives nullopt, so callers can tell it from a chosen path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest& request)
{
    return runDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::saveFile(const FileDialogRequest& request)
{
    return runDialog(request, QFileDialog::AcceptSave);
}

}  // namespace platform
