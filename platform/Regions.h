// The region handles behind HRGN, counted so that a test can prove that no
// region leaks. Every side of the seam builds its region operations on
// these; behind them is QRegion on Linux (platform/qt) and GDI's own regions
// on Windows (platform/win32).
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform::regions {

HRGN MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN MakePolygon(const TPoint* points, int count);
// dest := a op b; RGN_ERROR when a handle is missing or the merge fails.
int Combine(HRGN dest, HRGN a, HRGN b, CombineMode mode);
// Frees a live handle; false when it was not live.
bool Free(HRGN handle);
bool IsLive(HRGN handle);
// How many handles are live.
int LiveCount();

// Queries, for whoever must look at a shape: the desktop sides and tests.
bool Contains(HRGN region, int32_t x, int32_t y);
// The number of pixels covered.
int64_t Area(HRGN region);
// The bounding box, right and bottom excluded; all zero for an empty region.
TRect Bounds(HRGN region);

}  // namespace platform::regions
