/*
 * Builds the main window purely from the framework's frame class.
 */
#include "app/CMainFrame.h"

CMainFrame::CMainFrame() = default;
