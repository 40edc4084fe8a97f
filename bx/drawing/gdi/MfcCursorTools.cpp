/*
 * Each cursor method names one standard cursor and passes it to show, which hands it to the bound
 * target. Both loadCursors and setTarget with a non-null target must come first; until then the
 * cursor methods do nothing.
 */
#include "bx/drawing/gdi/MfcCursorTools.h"

namespace bx {

using platform::StandardCursor;

void MfcCursorTools::loadCursors()
{
    // Only raises the flags that show tests; they start out false.
    loaded_.fill(true);
}

void MfcCursorTools::show(StandardCursor cursor)
{
    // The enum value is the array index, so cursor values must stay below standardCursorCount.
    if (target_ && loaded_[static_cast<std::size_t>(cursor)])
        target_->setCursor(cursor);
}

void MfcCursorTools::setArrowCursor()
{
    show(StandardCursor::Arrow);
}
void MfcCursorTools::setWaitCursor()
{
    show(StandardCursor::Wait);
}
void MfcCursorTools::setAppStartingCursor()
{
    show(StandardCursor::AppStarting);
}
void MfcCursorTools::setCrossCursor()
{
    show(StandardCursor::Cross);
}
void MfcCursorTools::setSizeAllCursor()
{
    show(StandardCursor::SizeAll);
}
void MfcCursorTools::setSizeNSCursor()
{
    show(StandardCursor::SizeNS);
}
void MfcCursorTools::setSizeWECursor()
{
    show(StandardCursor::SizeWE);
}
void MfcCursorTools::setSizeNESWCursor()
{
    show(StandardCursor::SizeNESW);
}
void MfcCursorTools::setSizeNWSECursor()
{
    show(StandardCursor::SizeNWSE);
}
void MfcCursorTools::setHelpCursor()
{
    show(StandardCursor::Help);
}
void MfcCursorTools::setUpArrowCursor()
{
    show(StandardCursor::UpArrow);
}
void MfcCursorTools::setIBeamCursor()
{
    show(StandardCursor::IBeam);
}
void MfcCursorTools::setNoCursor()
{
    show(StandardCursor::No);
}

}  // namespace bx
