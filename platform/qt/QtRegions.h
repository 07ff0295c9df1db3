// The QRegion behind a handle, for Qt code that paints or masks with it.
#pragma once

#include <QRect>
#include <QRegion>

#include "platform/Frame.h"
#include "platform/Geometry.h"
#include "platform/Regions.h"

namespace platform::regions {

// The region behind a live handle, or an empty one.
QRegion ToQRegion(TRegion handle);

// The same rectangle, its right and bottom edges just outside it.
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The frame's shape: the seed square and every figure's reach. Says
// whether the launcher and what it fires lie in one piece.
QRegion FrameRegion(const TFrame& frame, bool& essentialsJoined);

}  // namespace platform::regions
