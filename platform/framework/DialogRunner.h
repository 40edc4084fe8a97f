// Runs modal dialogs. The editor asks through this interface, so that tests script the answer instead
// of blocking in exec().
#pragma once

#include <QDialog>

namespace platform {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally; returns QDialog::Accepted (OK) or QDialog::Rejected (Cancel).
    virtual int run(QDialog& dialog) = 0;
};

// The real runner: QDialog::exec.
class ExecDialogRunner final : public DialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

}  // namespace platform
