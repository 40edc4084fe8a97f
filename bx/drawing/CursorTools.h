// The mouse cursor of the window a graph view is drawn in.
#pragma once

namespace bx {

// Each operation makes one of the platform's standard cursors the current one.
class CursorTools {
public:
    virtual ~CursorTools() = default;

    virtual void setArrowCursor() = 0;
    virtual void setWaitCursor() = 0;
    virtual void setAppStartingCursor() = 0;
    virtual void setCrossCursor() = 0;
    virtual void setSizeAllCursor() = 0;
    virtual void setSizeNSCursor() = 0;
    virtual void setSizeWECursor() = 0;
    virtual void setSizeNESWCursor() = 0;
    virtual void setSizeNWSECursor() = 0;
    virtual void setHelpCursor() = 0;
    virtual void setUpArrowCursor() = 0;
    virtual void setIBeamCursor() = 0;
    virtual void setNoCursor() = 0;
};

}  // namespace bx
