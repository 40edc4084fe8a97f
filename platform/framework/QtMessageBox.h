// MessageBox on QMessageBox.
#pragma once

#include "platform/framework/MessageBox.h"

#include <memory>

class QMessageBox;

namespace platform {

class QtMessageBox final : public MessageBox {
public:
    MessageAnswer show(const MessageRequest& request) override;

    // The box that show() runs, not yet shown.
    std::unique_ptr<QMessageBox> makeBox(const MessageRequest& request) const;
};

}  // namespace platform
