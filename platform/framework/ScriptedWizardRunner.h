// Test double of WizardRunner: records every wizard it is asked to run and answers from a script.
// Each scripted step may act on the wizard (fill pages, go next) before its result is returned.
#pragma once

#include "platform/framework/WizardRunner.h"

#include <QString>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {

class ScriptedWizardRunner final : public WizardRunner {
public:
    using Step = std::function<int(QWizard&)>;

    void push(Step step) { m_steps.push_back(std::move(step)); }
    void pushResult(int result)
    {
        m_steps.push_back([result](QWizard&) { return result; });
    }

    int run(QWizard& wizard) override
    {
        m_asked.push_back(wizard.objectName());
        if (m_steps.empty())
            throw std::logic_error("ScriptedWizardRunner: no answer scripted for " +
                                   wizard.objectName().toStdString());
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(wizard);
    }

    const std::vector<QString>& asked() const { return m_asked; }
    bool exhausted() const { return m_steps.empty(); }

private:
    std::deque<Step> m_steps;
    std::vector<QString> m_asked;
};

} // namespace platform
