// MessageBox on QMessageBox.
#pragma once

#include "platform/framework/MessageBox.h"

namespace platform {

class QtMessageBox final : public MessageBox {
public:
    MessageAnswer show(const MessageRequest& request) override;
};

}  // namespace platform
