// The QRegion behind a handle, for Qt code that paints or masks with it.
#pragma once

#include <QRect>
#include <QRegion>

#include "platform/Geometry.h"
#include "platform/Regions.h"

namespace platform::regions {

// The region behind a live handle, or an empty one.
QRegion ToQRegion(TRegion handle);

// The same rectangle, its right and bottom edges just outside it.
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace platform::regions
