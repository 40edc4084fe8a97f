// Test double of MessageBox: records every box and answers questions from a script. A box with only
// an OK button answers Ok by itself; a question without a scripted answer is a logic error.
#pragma once

#include "platform/framework/MessageBox.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace platform {

class ScriptedMessageBox final : public MessageBox {
public:
    void pushAnswer(MessageAnswer answer) { m_answers.push_back(answer); }

    MessageAnswer show(const MessageRequest& request) override
    {
        // Recorded with the owner the box gets.
        m_shown.push_back(request);
        m_shown.back().owner = ownerOf(request);
        if (request.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (m_answers.empty())
            throw std::logic_error("ScriptedMessageBox: no answer scripted for " + request.text.toStdString());
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    const std::vector<MessageRequest>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    bool exhausted() const { return m_answers.empty(); }

private:
    std::deque<MessageAnswer> m_answers;
    std::vector<MessageRequest> m_shown;
};

}  // namespace platform
