// Test double of FileDialogs: records every request and answers from a script (a path, or nullopt
// for Cancel; a save dialog's answer may name the file type chosen, else the request's first, as a
// dialog selects it at the start). A dialog without a scripted answer is a logic error.
#pragma once

#include "platform/framework/FileDialogs.h"

#include <QStringList>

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

    void pushAnswer(std::optional<QString> answer) { m_answers.push_back({std::move(answer), QString()}); }
    // A save dialog's answer with the file type chosen, as the request's filter names it.
    void pushAnswer(const QString& path, const QString& filter) { m_answers.push_back({path, filter}); }

    std::optional<QString> openFile(const FileDialogRequest& request) override
    {
        return answer(Kind::Open, request).path;
    }
    std::optional<SaveFileAnswer> saveFile(const FileDialogRequest& request) override
    {
        Answer given = answer(Kind::Save, request);
        if (!given.path)
            return std::nullopt;
        if (given.filter.isEmpty())
            given.filter = request.filter.section(QStringLiteral(";;"), 0, 0);
        return SaveFileAnswer{*given.path, given.filter};
    }

    const std::vector<Asked>& asked() const { return m_asked; }
    bool exhausted() const { return m_answers.empty(); }

private:
    struct Answer {
        std::optional<QString> path;
        QString filter;
    };

    Answer answer(Kind kind, const FileDialogRequest& request)
    {
        m_asked.push_back({kind, request});
        if (m_answers.empty())
            throw std::logic_error("ScriptedFileDialogs: no answer scripted for " + request.caption.toStdString());
        Answer result = std::move(m_answers.front());
        m_answers.pop_front();
        if (kind == Kind::Save && result.path && !result.filter.isEmpty() &&
            !request.filter.split(QStringLiteral(";;")).contains(result.filter))
            throw std::logic_error("ScriptedFileDialogs: the dialog offers no file type " +
                                   result.filter.toStdString());
        return result;
    }

    std::deque<Answer> m_answers;
    std::vector<Asked> m_asked;
};

}  // namespace platform
