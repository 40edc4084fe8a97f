// Test double of DialogRunner: records every dialog it is asked to run and answers from a script. Each
// scripted step may act on the dialog (fill controls, press buttons) before its result is returned.
#pragma once

#include "platform/framework/DialogRunner.h"

#include <QString>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {

class ScriptedDialogRunner final : public DialogRunner {
public:
    using Step = std::function<int(QDialog&)>;

    // Next dialog: act, then return the step's result.
    void push(Step step) { m_steps.push_back(std::move(step)); }
    // Next dialog: answer with a fixed result, touching nothing.
    void pushResult(int result)
    {
        m_steps.push_back([result](QDialog&) { return result; });
    }

    int run(QDialog& dialog) override
    {
        m_asked.push_back(dialog.objectName());
        if (m_steps.empty())
            throw std::logic_error("ScriptedDialogRunner: no answer scripted for " + dialog.objectName().toStdString());
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(dialog);
    }

    // objectName of every dialog run, in order.
    const std::vector<QString>& asked() const { return m_asked; }
    bool exhausted() const { return m_steps.empty(); }

private:
    std::deque<Step> m_steps;
    std::vector<QString> m_asked;
};

}  // namespace platform
