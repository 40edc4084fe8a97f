// The standard mouse cursors, shown on the window that the view is bound to.
#pragma once

#include <array>

#include "bx/drawing/CursorTools.h"
#include "platform/gdi/Cursors.h"

namespace bx {

class MfcCursorTools : public CursorTools {
public:
    // Makes every cursor available; the window-bound graph view calls it once when it is made.
    void loadCursors();
    // Where cursors are shown; null shows none. Not owned.
    void setTarget(platform::CursorTarget* target) { target_ = target; }
    platform::CursorTarget* getTarget() const { return target_; }

    void setArrowCursor() override;
    void setWaitCursor() override;
    void setAppStartingCursor() override;
    void setCrossCursor() override;
    void setSizeAllCursor() override;
    void setSizeNSCursor() override;
    void setSizeWECursor() override;
    void setSizeNESWCursor() override;
    void setSizeNWSECursor() override;
    void setHelpCursor() override;
    void setUpArrowCursor() override;
    void setIBeamCursor() override;
    void setNoCursor() override;

private:
    void show(platform::StandardCursor cursor);

    std::array<bool, platform::standardCursorCount> loaded_{};
    platform::CursorTarget* target_ = nullptr;
};

}  // namespace bx
