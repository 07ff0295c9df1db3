// The seam's region operations on a real desktop: straight onto the counted
// handles. (The simulated desktop has its own, which can be told to fail.)
#include "platform/Platform.h"
#include "platform/Regions.h"

namespace platform {

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeRect(left, top, right, bottom);
}

HRGN CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeEllipse(left, top, right, bottom);
}

HRGN CreatePolygonRgn(const TPoint* points, int count) { return regions::MakePolygon(points, count); }

int CombineRgn(HRGN dest, HRGN a, HRGN b, CombineMode mode) { return regions::Combine(dest, a, b, mode); }

bool DeleteObject(HRGN region) { return regions::Free(region); }

}  // namespace platform
