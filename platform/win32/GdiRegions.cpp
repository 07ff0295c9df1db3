// The counted region handles on GDI's own regions.
#include "platform/win32/GdiRegions.h"

#include <vector>

#include "platform/RegionTable.h"
#include "platform/Regions.h"

// What a TRegion handle points at: the slot owns its GDI region until Free deletes it.
struct platform::RegionSlot {
  bool Live = false;
  HRGN Region = nullptr;
};

namespace platform::regions {
namespace {

TRegionTable<RegionSlot> Table;

// Takes ownership of the region whatever happens, so the callers can pass a creation's result
// straight in, a failed one included.
TRegion Adopt(HRGN region) {
  if (region == nullptr) return nullptr;
  RegionSlot* slot = Table.Take();
  // With no slot to own it, the region would leak, so it is deleted here.
  if (slot == nullptr) {
    ::DeleteObject(region);
    return nullptr;
  }
  slot->Region = region;
  return slot;
}

}  // namespace

TRegion MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(::CreateRectRgn(left, top, right, bottom));
}

TRegion MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(::CreateEllipticRgn(left, top, right, bottom));
}

TRegion MakePolygon(const TPoint* points, int count) {
  if (points == nullptr || count < 3) return nullptr;
  // GDI wants POINTs, so the corners are copied into an array that lives through the call.
  std::vector<POINT> corners(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners[static_cast<size_t>(i)] = {points[i].X, points[i].Y};
  // With WINDING, a part the outline goes round twice in the same direction is filled, where
  // ALTERNATE would leave a hole.
  return Adopt(::CreatePolygonRgn(corners.data(), count, WINDING));
}

int Combine(TRegion dest, TRegion a, TRegion b, CombineMode mode) {
  const RegionSlot* target = Table.Find(dest);
  const RegionSlot* left = Table.Find(a);
  const RegionSlot* right = Table.Find(b);
  // CombineRgn needs an existing region as its destination, so dest must be live as well; it may
  // be the same handle as a or b.
  if (target == nullptr || left == nullptr || right == nullptr) return kCombineFailed;
  // GDI's results have the same values: ERROR 0, NULLREGION 1, SIMPLEREGION 2, COMPLEXREGION 3.
  return ::CombineRgn(target->Region, left->Region, right->Region, mode == CombineMode::Or ? RGN_OR : RGN_AND);
}

bool Free(TRegion handle) {
  RegionSlot* slot = Table.Find(handle);
  if (slot == nullptr) return false;
  ::DeleteObject(slot->Region);
  // The slot forgets the deleted region before it goes back to the table.
  slot->Region = nullptr;
  Table.Release(*slot);
  return true;
}

// The region is lent, not given: the slot still owns it, so the caller must not delete it or use
// it after Free.
HRGN GdiRegion(TRegion handle) {
  const RegionSlot* slot = Table.Find(handle);
  return slot != nullptr ? slot->Region : nullptr;
}

bool IsLive(TRegion handle) { return Table.Find(handle) != nullptr; }

int LiveCount() { return Table.LiveCount(); }

bool Contains(TRegion region, int32_t x, int32_t y) {
  const RegionSlot* slot = Table.Find(region);
  return slot != nullptr && ::PtInRegion(slot->Region, x, y) != 0;
}

int64_t Area(TRegion region) {
  const RegionSlot* slot = Table.Find(region);
  if (slot == nullptr) return 0;
  // The first call, without a buffer, only asks for the size; the second fills the buffer.
  const DWORD size = ::GetRegionData(slot->Region, 0, nullptr);
  if (size == 0) return 0;
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (::GetRegionData(slot->Region, size, data) == 0) return 0;
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  int64_t area = 0;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    // The rectangles of a region do not overlap, so their areas add up: 10 by 10 and 5 by 2 give
    // 110. Widening the width first makes the product 64-bit.
    area += int64_t{rects[i].right - rects[i].left} * (rects[i].bottom - rects[i].top);
  }
  return area;
}

TRect Bounds(TRegion region) {
  const RegionSlot* slot = Table.Find(region);
  RECT box{};
  // GetRgnBox returns 0 for an error and 1, NULLREGION, for an empty region, so one comparison
  // covers both.
  if (slot == nullptr || ::GetRgnBox(slot->Region, &box) <= NULLREGION) return {0, 0, 0, 0};
  return {box.left, box.top, box.right, box.bottom};
}

}  // namespace platform::regions
