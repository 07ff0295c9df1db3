/*
 * Keeps each region in a slot of one static array and hands out the slot's address as its handle.
 * The Make functions build a QRegion and pass it to Adopt, while Combine, Free and Release look
 * handles up through Find, which turns away null, outside and freed ones. Live changes only in
 * Adopt and Free, so a slot must be given up through Free to keep the count true.
 */
#include "platform/qt/RegionTable.h"

#include <QPolygon>
#include <QRect>
#include <array>
#include <functional>

struct platform::RegionSlot {
  bool Live = false;
  QRegion Region;
};

namespace platform::regions {
namespace {

// The scene holds a handful of regions at once; the slack lets a leak show
// up as failed creations long before memory would.
constexpr int kCapacity = 1024;
std::array<RegionSlot, kCapacity> Slots;
int Live = 0;

bool IsSlot(HRGN handle) {
  if (handle == nullptr) return false;
  const auto* first = Slots.data();
  // std::less_equal orders even pointers from outside the array, where the plain operator promises
  // no result.
  return std::less_equal<const RegionSlot*>()(first, handle) &&
         std::less<const RegionSlot*>()(handle, first + kCapacity);
}

QRect BoxOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // QRect includes both corner points, so the excluded edges move in by one: 0, 0, 10, 10 ends at
  // 9, 9 and is 10 wide.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

HRGN Adopt(QRegion region) {
  for (auto& slot : Slots) {
    // The first free slot is reused, so a handle kept after Free may come to name another region.
    if (!slot.Live) {
      slot.Live = true;
      slot.Region = std::move(region);
      ++Live;
      return &slot;
    }
  }
  return nullptr;
}

QRegion* Find(HRGN handle) {
  if (!IsSlot(handle) || !handle->Live) return nullptr;
  return &handle->Region;
}

bool Free(HRGN handle) {
  if (Find(handle) == nullptr) return false;
  handle->Live = false;
  handle->Region = QRegion();
  --Live;
  return true;
}

QRegion Release(HRGN handle) {
  QRegion* region = Find(handle);
  if (region == nullptr) return QRegion();
  QRegion taken = std::move(*region);
  Free(handle);
  return taken;
}

int LiveCount() { return Live; }

HRGN MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(QRegion(BoxOf(left, top, right, bottom)));
}

HRGN MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(QRegion(BoxOf(left, top, right, bottom), QRegion::Ellipse));
}

HRGN MakePolygon(const TPoint* points, int count) {
  if (points == nullptr || count < 3) return nullptr;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].X, points[i].Y);
  return Adopt(QRegion(polygon, Qt::WindingFill));
}

int Combine(HRGN dest, HRGN a, HRGN b, CombineMode mode) {
  QRegion* target = Find(dest);
  const QRegion* left = Find(a);
  const QRegion* right = Find(b);
  // The target must be live already; it may also be a or b, since the result is complete before it
  // is assigned.
  if (target == nullptr || left == nullptr || right == nullptr) return RGN_ERROR;
  *target = mode == CombineMode::Or ? left->united(*right) : left->intersected(*right);
  if (target->isEmpty()) return NULLREGION;
  return target->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace platform::regions
