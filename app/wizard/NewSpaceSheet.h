// What a page of the new-space wizard sees of its sheet: the answers it fills and the services it
// runs its handlers with. The sheet implements it, so the pages do not depend on the sheet.
#pragma once

#include "app/wizard/NewSpaceAnswers.h"

#include <functional>

namespace platform {
class DialogRunner;
class MessageBox;
}  // namespace platform

class NewSpaceSheet : public NewSpaceAnswers {
public:
    virtual platform::DialogRunner& dialogRunner() const = 0;
    virtual platform::MessageBox& messageBox() const = 0;
    // Runs a page's handler; an exception is shown in an error box and counts as false.
    virtual bool guarded(const std::function<bool()>& work) = 0;
    // While a cancel or restart cleans the pages up.
    virtual bool isClosing() const = 0;

protected:
    NewSpaceSheet() = default;
    ~NewSpaceSheet() = default;
};
