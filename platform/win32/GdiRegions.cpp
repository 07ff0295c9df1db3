// The counted region handles on GDI's own regions.
#include "platform/win32/GdiRegions.h"

#include <array>
#include <functional>
#include <vector>

#include "platform/Regions.h"

struct platform::RegionSlot {
  ::HRGN Region = nullptr;
};

namespace platform::regions {
namespace {

// The scene holds a handful of regions at once; the slack lets a leak show
// up as failed creations long before GDI's own limit would.
constexpr int kCapacity = 1024;
std::array<RegionSlot, kCapacity> Slots;
int Live = 0;

RegionSlot* Find(HRGN handle) {
  if (handle == nullptr) return nullptr;
  const RegionSlot* first = Slots.data();
  const bool inTable = std::less_equal<const RegionSlot*>()(first, handle) &&
                       std::less<const RegionSlot*>()(handle, first + kCapacity);
  if (!inTable || handle->Region == nullptr) return nullptr;
  return handle;
}

HRGN Adopt(::HRGN region) {
  if (region == nullptr) return nullptr;
  for (auto& slot : Slots) {
    if (slot.Region == nullptr) {
      slot.Region = region;
      ++Live;
      return &slot;
    }
  }
  ::DeleteObject(region);
  return nullptr;
}

}  // namespace

HRGN MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(::CreateRectRgn(left, top, right, bottom));
}

HRGN MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(::CreateEllipticRgn(left, top, right, bottom));
}

HRGN MakePolygon(const TPoint* points, int count) {
  if (points == nullptr || count < 3) return nullptr;
  std::vector<POINT> corners(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners[static_cast<size_t>(i)] = {points[i].X, points[i].Y};
  return Adopt(::CreatePolygonRgn(corners.data(), count, WINDING));
}

int Combine(HRGN dest, HRGN a, HRGN b, CombineMode mode) {
  const RegionSlot* target = Find(dest);
  const RegionSlot* left = Find(a);
  const RegionSlot* right = Find(b);
  if (target == nullptr || left == nullptr || right == nullptr) return RGN_ERROR;
  // GDI's results have the seam's values: ERROR 0, NULLREGION 1, SIMPLEREGION 2, COMPLEXREGION 3.
  return ::CombineRgn(target->Region, left->Region, right->Region, mode == CombineMode::Or ? RGN_OR : RGN_AND);
}

bool Free(HRGN handle) {
  RegionSlot* slot = Find(handle);
  if (slot == nullptr) return false;
  ::DeleteObject(slot->Region);
  slot->Region = nullptr;
  --Live;
  return true;
}

::HRGN GdiRegion(HRGN handle) {
  const RegionSlot* slot = Find(handle);
  return slot != nullptr ? slot->Region : nullptr;
}

bool IsLive(HRGN handle) { return Find(handle) != nullptr; }

int LiveCount() { return Live; }

bool Contains(HRGN region, int32_t x, int32_t y) {
  const RegionSlot* slot = Find(region);
  return slot != nullptr && ::PtInRegion(slot->Region, x, y) != 0;
}

int64_t Area(HRGN region) {
  const RegionSlot* slot = Find(region);
  if (slot == nullptr) return 0;
  const DWORD size = ::GetRegionData(slot->Region, 0, nullptr);
  if (size == 0) return 0;
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (::GetRegionData(slot->Region, size, data) == 0) return 0;
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  int64_t area = 0;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    area += int64_t{rects[i].right - rects[i].left} * (rects[i].bottom - rects[i].top);
  }
  return area;
}

TRect Bounds(HRGN region) {
  const RegionSlot* slot = Find(region);
  RECT box{};
  if (slot == nullptr || ::GetRgnBox(slot->Region, &box) <= NULLREGION) return {0, 0, 0, 0};
  return {box.left, box.top, box.right, box.bottom};
}

}  // namespace platform::regions
