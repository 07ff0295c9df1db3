#include "platform/x11/PaintArea.h"

#include <algorithm>
#include <vector>

namespace platform::x11 {
namespace {

constexpr int kTile = 32;

int TileOf(int v) { return v >= 0 ? v / kTile : -((-v + kTile - 1) / kTile); }

struct TSpan {
  int Row;
  int First;
  int Last;
  bool operator<(const TSpan& o) const { return Row != o.Row ? Row < o.Row : First < o.First; }
};

}  // namespace

QRegion PaintArea(const QRegion& shape) {
  std::vector<TSpan> spans;
  for (const QRect& r : shape) {
    const int first = TileOf(r.left());
    const int last = TileOf(r.right());
    for (int row = TileOf(r.top()); row <= TileOf(r.bottom()); ++row) spans.push_back({row, first, last});
  }
  std::sort(spans.begin(), spans.end());

  // One rectangle per run of touched tiles in a row: sorted by row, then x,
  // neither touching nor overlapping, as QRegion::setRects wants them.
  std::vector<QRect> rects;
  for (size_t i = 0; i < spans.size();) {
    TSpan run = spans[i++];
    while (i < spans.size() && spans[i].Row == run.Row && spans[i].First <= run.Last + 1) {
      run.Last = std::max(run.Last, spans[i++].Last);
    }
    rects.emplace_back(run.First * kTile, run.Row * kTile, (run.Last - run.First + 1) * kTile, kTile);
  }
  QRegion area;
  area.setRects(rects.data(), static_cast<int>(rects.size()));
  return area;
}

}  // namespace platform::x11
