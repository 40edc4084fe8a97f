/*
 * Runs a modal QFileDialog for each open or save request. Both methods go through runDialog, which
 * configures the dialog for the mode and blocks until it closes. An accepted dialog yields the
 * path and file type, of which openFile keeps the path alone; a cancelled one yields nullopt.
 */
#include "platform/framework/QtFileDialogs.h"

#include <QFileDialog>

namespace platform {
namespace {

std::optional<SaveFileAnswer> runDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(request.owner, request.caption, request.initialPath, request.filter);
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("openFileDialog")
                                                         : QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog completes a name without an extension (and asks before replacing that file) with
    // the extension of the file type chosen.
    dialog.setDefaultSuffix(suffixForFilter(request, dialog.selectedNameFilter()));
    // The suffix must follow the file type while the dialog is open. Capturing by reference works
    // because exec() returns before either object's life ends.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        dialog.setDefaultSuffix(suffixForFilter(request, filter));
    });
    // An accepted dialog with no selection counts as cancelled, so constFirst() has an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveFileAnswer{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

}  // namespace

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest& request)
{
    const std::optional<SaveFileAnswer> answer = runDialog(request, QFileDialog::AcceptOpen);
    return answer ? std::optional<QString>(answer->path) : std::nullopt;
}

std::optional<SaveFileAnswer> QtFileDialogs::saveFile(const FileDialogRequest& request)
{
    return runDialog(request, QFileDialog::AcceptSave);
}

}  // namespace platform
