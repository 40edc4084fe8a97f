/*
 * Defines the default constructor; the base frame does the setting up.
 */
#include "app/shell/CMainFrame.h"

CMainFrame::CMainFrame() = default;
