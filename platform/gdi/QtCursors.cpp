/*
 * Maps standard cursors to Qt's shapes, with the arrow for a value that no case covers.
 */
#include "platform/gdi/QtCursors.h"

namespace bx::platform {

Qt::CursorShape qtCursorShape(StandardCursor cursor)
{
    switch (cursor) {
    case StandardCursor::Arrow: return Qt::ArrowCursor;
    case StandardCursor::Wait: return Qt::WaitCursor;
    // Qt's busy shape keeps the arrow beside the wait sign, while its wait shape shows the sign
    // alone.
    case StandardCursor::AppStarting: return Qt::BusyCursor;
    case StandardCursor::Cross: return Qt::CrossCursor;
    case StandardCursor::SizeAll: return Qt::SizeAllCursor;
    case StandardCursor::SizeNS: return Qt::SizeVerCursor;
    case StandardCursor::SizeWE: return Qt::SizeHorCursor;
    // Qt names diagonals after the slash they resemble: BDiag runs like /, from north-east to
    // south-west, and FDiag like \.
    case StandardCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case StandardCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case StandardCursor::Help: return Qt::WhatsThisCursor;
    case StandardCursor::UpArrow: return Qt::UpArrowCursor;
    case StandardCursor::IBeam: return Qt::IBeamCursor;
    case StandardCursor::No: return Qt::ForbiddenCursor;
    }
    return Qt::ArrowCursor;
}

}  // namespace bx::platform
