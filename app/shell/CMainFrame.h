// The editor's main window: the host's frame with the menu bar and the view window only.
#pragma once

#include "platform/framework/MainFrame.h"

class CMainFrame final : public platform::MainFrame {
public:
    CMainFrame();
};
