// Test double of WizardRunner: records every wizard it is asked to run and answers from a script,
// as ScriptedDialogRunner does for dialogs. Each scripted step may act on the wizard (fill pages,
// go next) before its result is returned.
#pragma once

#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/WizardRunner.h"

namespace platform {

class ScriptedWizardRunner final : public WizardRunner {
public:
    using Step = std::function<int(QWizard&)>;

    void push(Step step)
    {
        m_script.push([step = std::move(step)](QDialog& dialog) { return step(static_cast<QWizard&>(dialog)); });
    }
    void pushResult(int result) { m_script.pushResult(result); }

    int run(QWizard& wizard) override { return m_script.run(wizard); }

    // objectName of every wizard run, in order.
    const std::vector<QString>& asked() const { return m_script.asked(); }
    bool exhausted() const { return m_script.exhausted(); }

private:
    ScriptedDialogRunner m_script;
};

}  // namespace platform
