// The Qt cursor shape of each standard cursor.
#pragma once

#include "platform/gdi/Cursors.h"

#include <Qt>

namespace bx::platform {

Qt::CursorShape qtCursorShape(StandardCursor cursor);

}  // namespace bx::platform
