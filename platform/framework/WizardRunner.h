// Runs wizards. The editor asks through this interface, so that tests script the pages instead of
// blocking in exec().
#pragma once

#include <QWizard>

namespace platform {

class WizardRunner {
public:
    virtual ~WizardRunner() = default;
    // Shows the wizard modally; returns QDialog::Accepted (Finish) or QDialog::Rejected (Cancel).
    virtual int run(QWizard& wizard) = 0;
};

// The real runner: QWizard::exec.
class ExecWizardRunner final : public WizardRunner {
public:
    int run(QWizard& wizard) override { return wizard.exec(); }
};

}  // namespace platform
