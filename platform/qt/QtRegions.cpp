#include "platform/qt/QtRegions.h"

#include <QPolygon>
#include <QRect>
#include <array>
#include <functional>

#include "platform/Regions.h"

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

QRegion* Find(HRGN handle) {
  if (handle == nullptr) return nullptr;
  const RegionSlot* first = Slots.data();
  const bool inTable = std::less_equal<const RegionSlot*>()(first, handle) &&
                       std::less<const RegionSlot*>()(handle, first + kCapacity);
  if (!inTable || !handle->Live) return nullptr;
  return &handle->Region;
}

HRGN Adopt(QRegion region) {
  for (auto& slot : Slots) {
    if (!slot.Live) {
      slot.Live = true;
      slot.Region = std::move(region);
      ++Live;
      return &slot;
    }
  }
  return nullptr;
}

QRect BoxOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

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
  if (target == nullptr || left == nullptr || right == nullptr) return RGN_ERROR;
  *target = mode == CombineMode::Or ? left->united(*right) : left->intersected(*right);
  if (target->isEmpty()) return NULLREGION;
  return target->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Free(HRGN handle) {
  if (Find(handle) == nullptr) return false;
  handle->Live = false;
  handle->Region = QRegion();
  --Live;
  return true;
}

bool IsLive(HRGN handle) { return Find(handle) != nullptr; }

int LiveCount() { return Live; }

bool Contains(HRGN region, int32_t x, int32_t y) {
  const QRegion* r = Find(region);
  return r != nullptr && r->contains(QPoint(x, y));
}

int64_t Area(HRGN region) {
  const QRegion* r = Find(region);
  if (r == nullptr) return 0;
  int64_t area = 0;
  for (const QRect& rect : *r) area += int64_t{rect.width()} * rect.height();
  return area;
}

TRect Bounds(HRGN region) {
  const QRegion* r = Find(region);
  if (r == nullptr || r->isEmpty()) return {0, 0, 0, 0};
  const QRect box = r->boundingRect();
  return {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

QRegion ToQRegion(HRGN handle) {
  const QRegion* r = Find(handle);
  return r != nullptr ? *r : QRegion();
}

}  // namespace platform::regions
