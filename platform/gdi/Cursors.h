// The standard mouse cursors and the window that shows them.
#pragma once

namespace bx::platform {

enum class StandardCursor {
    Arrow,
    Wait,
    AppStarting,
    Cross,
    SizeAll,
    SizeNS,
    SizeWE,
    SizeNESW,
    SizeNWSE,
    Help,
    UpArrow,
    IBeam,
    No,
};

inline constexpr int standardCursorCount = 13;

// Whatever shows the mouse cursor: a window, or a recorder in tests.
class CursorTarget {
public:
    virtual ~CursorTarget() = default;
    virtual void setCursor(StandardCursor cursor) = 0;
};

}  // namespace bx::platform
