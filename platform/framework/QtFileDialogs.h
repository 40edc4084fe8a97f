// FileDialogs on QFileDialog.
#pragma once

#include "platform/framework/FileDialogs.h"

namespace platform {

// Shows each request in a modal QFileDialog of its own and keeps no state between calls.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<SaveFileAnswer> saveFile(const FileDialogRequest& request) override;
};

}  // namespace platform
