// The window of the single-document host that shows the document.
#pragma once

class QWidget;

namespace platform {

class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The widget the main frame shows as its central window; owned by the view.
    virtual QWidget& widget() = 0;
    // After every new or opened document.
    virtual void onInitialUpdate() {}
};

}  // namespace platform
