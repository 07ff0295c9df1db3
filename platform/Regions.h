// Regions behind counted handles, so that a test can prove that no region
// leaks. Behind them is QRegion on Linux (platform/qt) and GDI's own regions
// on Windows (platform/win32).
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace platform {

// An opaque region handle; nullptr is "no region".
struct RegionSlot;
using TRegion = RegionSlot*;

enum class CombineMode { And, Or };

// Combine's results: failure, or the kind of region that came out. A union
// into the destination itself may be carried out later, and then reports
// kComplexRegion for any region that is not empty.
inline constexpr int kCombineFailed = 0;
inline constexpr int kEmptyRegion = 1;
inline constexpr int kSimpleRegion = 2;
inline constexpr int kComplexRegion = 3;

}  // namespace platform

namespace platform::regions {

// Rectangles and ellipse boxes exclude their right and bottom edges;
// polygons fill by the nonzero winding rule. A failed creation returns nullptr.
TRegion MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
TRegion MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
TRegion MakePolygon(const TPoint* points, int count);
// dest := a op b; kCombineFailed when a handle is missing or the merge fails.
int Combine(TRegion dest, TRegion a, TRegion b, CombineMode mode);
// Frees a live handle; false when it was not live.
bool Free(TRegion handle);
bool IsLive(TRegion handle);
// How many handles are live.
int LiveCount();

// Queries, for whoever must look at a shape: the desktop sides and tests.
bool Contains(TRegion region, int32_t x, int32_t y);
// The number of pixels covered.
int64_t Area(TRegion region);
// The bounding box, right and bottom excluded; all zero for an empty region.
TRect Bounds(TRegion region);

}  // namespace platform::regions
