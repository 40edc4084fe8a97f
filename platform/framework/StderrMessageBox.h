// MessageBox for runs without a window (printing from the command line): each box becomes a line on
// the standard error stream; questions answer No.
#pragma once

#include "platform/framework/MessageBox.h"

namespace platform {

class StderrMessageBox final : public MessageBox {
public:
    MessageAnswer show(const MessageRequest& request) override;
};

}  // namespace platform
