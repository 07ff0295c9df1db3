// The region handles behind HRGN: real QRegions in a fixed table of slots,
// counted so that a test can prove that no region leaks. Both desktop sides
// build their region operations on it.
#pragma once

#include <QRegion>

#include "platform/Platform.h"

namespace platform::regions {

// A new handle holding the region, or nullptr when the table is full.
HRGN Adopt(QRegion region);
// The region behind a live handle, or nullptr for a missing or freed one.
QRegion* Find(HRGN handle);
// Frees a live handle; false when it was not live.
bool Free(HRGN handle);
// Takes the region out of a live handle and frees the handle.
QRegion Release(HRGN handle);
// How many handles are live.
int LiveCount();

// The region operations on the table, shared by both desktop sides.
HRGN MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN MakePolygon(const TPoint* points, int count);
int Combine(HRGN dest, HRGN a, HRGN b, CombineMode mode);

}  // namespace platform::regions
