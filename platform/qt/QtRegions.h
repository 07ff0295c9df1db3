// The QRegion behind a handle, for Qt code that paints or masks with it.
#pragma once

#include <QRegion>

#include "platform/Regions.h"

namespace platform::regions {

// The region behind a live handle, or an empty one.
QRegion ToQRegion(TRegion handle);

}  // namespace platform::regions
