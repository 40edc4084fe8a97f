// Test double of FileDialogs: records every request and answers from a script (a path, or nullopt
// for Cancel). A dialog without a scripted answer is a logic error.
#pragma once

#include "platform/framework/FileDialogs.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace platform {

class ScriptedFileDialogs final : public FileDialogs {
public:
    enum class Kind { Open, Save };
    struct Asked {
        Kind kind;
        FileDialogRequest request;
    };

    void pushAnswer(std::optional<QString> answer) { m_answers.push_back(std::move(answer)); }

    std::optional<QString> openFile(const FileDialogRequest& request) override { return answer(Kind::Open, request); }
    std::optional<QString> saveFile(const FileDialogRequest& request) override { return answer(Kind::Save, request); }

    const std::vector<Asked>& asked() const { return m_asked; }
    bool exhausted() const { return m_answers.empty(); }

private:
    std::optional<QString> answer(Kind kind, const FileDialogRequest& request)
    {
        m_asked.push_back({kind, request});
        if (m_answers.empty())
            throw std::logic_error("ScriptedFileDialogs: no answer scripted for " + request.caption.toStdString());
        std::optional<QString> result = std::move(m_answers.front());
        m_answers.pop_front();
        return result;
    }

    std::deque<std::optional<QString>> m_answers;
    std::vector<Asked> m_asked;
};

}  // namespace platform
