#include "platform/qt/QtRegions.h"

#include <QPolygon>
#include <QRect>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"
#include "platform/FrameShape.h"
#include "platform/RegionTable.h"
#include "platform/Regions.h"

struct platform::RegionSlot {
  bool Live = false;
  QRegion Region;
  // Pieces merged into this region and not yet united with it. A frame
  // shape is dozens of merges into one growing region; uniting them pairwise
  // when the region is next read costs a fraction of uniting one by one.
  std::vector<QRegion> Pending;
};

namespace platform::regions {
namespace {

TRegionTable<RegionSlot> Table;

// A polygon's outline relative to its first point: figures that keep their
// outline from tick to tick only move, and an outline moved by whole pixels
// fills the same pixels moved.
struct TShape {
  int Count = 0;
  // Unused places stay at zero, so whole arrays compare.
  std::array<TPoint, kMaxPolygonPoints> Offsets{};
  friend bool operator==(const TShape&, const TShape&) = default;
};

struct TShapeHash {
  size_t operator()(const TShape& shape) const {
    size_t hash = static_cast<size_t>(shape.Count);
    for (int i = 0; i < shape.Count; ++i) {
      hash = hash * 1000003 ^ static_cast<uint32_t>(shape.Offsets[i].X);
      hash = hash * 1000003 ^ static_cast<uint32_t>(shape.Offsets[i].Y);
    }
    return hash;
  }
};

// Turning a polygon into a region is the dearest step of a frame shape's
// build. Enough shapes for every figure of a busy scene; past that the cache
// starts again.
constexpr size_t kCachedShapes = 256;
std::unordered_map<TShape, QRegion, TShapeHash> ShapeRegions;

// An ellipse's box by its size and the corner it is made at for the cache.
struct TOval {
  int32_t Width = 0;
  int32_t Height = 0;
  TPoint Anchor{};
  friend bool operator==(const TOval&, const TOval&) = default;
};

struct TOvalHash {
  size_t operator()(const TOval& oval) const {
    size_t hash = static_cast<uint32_t>(oval.Width);
    for (int32_t part : {oval.Height, oval.Anchor.X, oval.Anchor.Y})
      hash = hash * 1000003 ^ static_cast<uint32_t>(part);
    return hash;
  }
};

// The mound's ellipse comes back every tick, and the canopy's while it
// shows; Qt builds each through a painter path and a polygon fill. A few
// sizes serve a scene.
constexpr size_t kCachedOvals = 64;
std::unordered_map<TOval, QRegion, TOvalHash> OvalRegions;

// Where along one axis the ellipse of [low, high) is made for the cache. Qt
// rounds the outline's half-pixel points half away from zero, so a region
// moved across zero can gain or lose pixels, while one moved on either side
// keeps them: a box on one side is made at zero or ending at zero, and one
// that straddles zero where it lies.
int32_t EllipseAnchor(int32_t low, int32_t high) {
  if (low >= 0) return 0;
  if (high <= 0) return low - high;
  return low;
}

QRegion PolygonRegion(const TPoint* points, int count) {
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].X - points[0].X, points[i].Y - points[0].Y);
  return QRegion(polygon, Qt::WindingFill);
}

void Settle(RegionSlot& slot) {
  auto& pieces = slot.Pending;
  for (size_t n = pieces.size(); n > 1; n = (n + 1) / 2) {
    for (size_t i = 0; i < n / 2; ++i) pieces[i] = pieces[2 * i].united(pieces[2 * i + 1]);
    if (n % 2 == 1) pieces[n / 2] = pieces[n - 1];
  }
  if (!pieces.empty()) slot.Region = slot.Region.united(pieces.front());
  pieces.clear();
}

// The region behind a live handle, with every merge into it carried out.
QRegion* Find(TRegion handle) {
  RegionSlot* slot = Table.Find(handle);
  if (slot == nullptr) return nullptr;
  Settle(*slot);
  return &slot->Region;
}

TRegion Adopt(QRegion region) {
  RegionSlot* slot = Table.Take();
  if (slot == nullptr) return nullptr;
  slot->Region = std::move(region);
  return slot;
}

QRect BoxOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

TRegion MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Adopt(QRegion(BoxOf(left, top, right, bottom)));
}

TRegion MakeEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const TOval oval{right - left, bottom - top, {EllipseAnchor(left, right), EllipseAnchor(top, bottom)}};
  auto found = OvalRegions.find(oval);
  if (found == OvalRegions.end()) {
    if (OvalRegions.size() == kCachedOvals) OvalRegions.clear();
    const QRect box = BoxOf(oval.Anchor.X, oval.Anchor.Y, oval.Anchor.X + oval.Width, oval.Anchor.Y + oval.Height);
    found = OvalRegions.emplace(oval, QRegion(box, QRegion::Ellipse)).first;
  }
  return Adopt(found->second.translated(left - oval.Anchor.X, top - oval.Anchor.Y));
}

TRegion MakePolygon(const TPoint* points, int count) {
  if (points == nullptr || count < 3) return nullptr;
  const QPoint origin(points[0].X, points[0].Y);
  if (count > kMaxPolygonPoints) return Adopt(PolygonRegion(points, count).translated(origin));
  TShape shape;
  shape.Count = count;
  for (int i = 0; i < count; ++i) shape.Offsets[i] = {points[i].X - points[0].X, points[i].Y - points[0].Y};
  auto found = ShapeRegions.find(shape);
  if (found == ShapeRegions.end()) {
    if (ShapeRegions.size() == kCachedShapes) ShapeRegions.clear();
    found = ShapeRegions.emplace(shape, PolygonRegion(points, count)).first;
  }
  return Adopt(found->second.translated(origin));
}

int Combine(TRegion dest, TRegion a, TRegion b, CombineMode mode) {
  if (mode == CombineMode::Or && dest == a && dest != b) {
    RegionSlot* target = Table.Find(dest);
    const QRegion* piece = Find(b);
    if (target == nullptr || piece == nullptr) return kCombineFailed;
    target->Pending.push_back(*piece);
    // The union's exact kind is known only once it is carried out.
    const bool empty = target->Region.isEmpty() && std::all_of(target->Pending.begin(), target->Pending.end(),
                                                               [](const QRegion& r) { return r.isEmpty(); });
    return empty ? kEmptyRegion : kComplexRegion;
  }
  QRegion* target = Find(dest);
  const QRegion* left = Find(a);
  const QRegion* right = Find(b);
  if (target == nullptr || left == nullptr || right == nullptr) return kCombineFailed;
  *target = mode == CombineMode::Or ? left->united(*right) : left->intersected(*right);
  if (target->isEmpty()) return kEmptyRegion;
  return target->rectCount() == 1 ? kSimpleRegion : kComplexRegion;
}

bool Free(TRegion handle) {
  RegionSlot* slot = Table.Find(handle);
  if (slot == nullptr) return false;
  slot->Region = QRegion();
  slot->Pending.clear();
  Table.Release(*slot);
  return true;
}

bool IsLive(TRegion handle) { return Table.Find(handle) != nullptr; }

int LiveCount() { return Table.LiveCount(); }

bool Contains(TRegion region, int32_t x, int32_t y) {
  const QRegion* r = Find(region);
  return r != nullptr && r->contains(QPoint(x, y));
}

int64_t Area(TRegion region) {
  const QRegion* r = Find(region);
  if (r == nullptr) return 0;
  int64_t area = 0;
  for (const QRect& rect : *r) area += int64_t{rect.width()} * rect.height();
  return area;
}

TRect Bounds(TRegion region) {
  const QRegion* r = Find(region);
  if (r == nullptr || r->isEmpty()) return {0, 0, 0, 0};
  const QRect box = r->boundingRect();
  return {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

QRegion ToQRegion(TRegion handle) {
  const QRegion* r = Find(handle);
  return r != nullptr ? *r : QRegion();
}

QRegion FrameRegion(const TFrame& frame, bool& essentialsJoined) {
  TRegionMaker maker;
  const TFrameShape shape = BuildFrameShape(frame, maker);
  essentialsJoined = shape.EssentialsJoined;
  QRegion region = ToQRegion(shape.Region);
  Free(shape.Region);
  return region;
}

}  // namespace platform::regions
