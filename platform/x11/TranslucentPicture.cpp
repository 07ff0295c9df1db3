#include "platform/x11/TranslucentPicture.h"

#include "platform/FrameLook.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/PaintArea.h"
#include "platform/x11/ShapeRequest.h"

namespace platform::x11 {
namespace {

// How far a pointer may move between its report and a click, and still
// click the figure it came to.
constexpr int kClickReach = 16;
constexpr int kTile = 32;

int TileStart(int x) { return (x >= 0 ? x : x - kTile + 1) / kTile * kTile; }

const QRegion kSeed(regions::ToQRect(kSeedSquare));

}  // namespace

QRegion ClickableNear(const QRegion& shape, QPoint pointer) {
  const int left = TileStart(pointer.x() - kClickReach);
  const int top = TileStart(pointer.y() - kClickReach);
  const int right = TileStart(pointer.x() + kClickReach) + kTile;
  const int bottom = TileStart(pointer.y() + kClickReach) + kTile;
  return shape & QRect(left, top, right - left, bottom - top);
}

TTranslucentPicture::TTranslucentPicture(TShapeSending shapeSending, const QColor& background)
    : shapeSending_(shapeSending), painter_(surface_, background) {
  // Mapped with no input shape, the window would take every click.
  SendShape(surface_.Id(), XCB_SHAPE_SK_INPUT, inputShape_);
}

void TTranslucentPicture::Show(const TFrame& frame, const QRegion& shape, QPoint pointer) {
  QRegion damage;
  if (paintedShows_) {
    for (const TRect& box : FrameDamage(painted_, frame, surface_.width(), surface_.height())) {
      damage += regions::ToQRect(box);
    }
  } else {
    // The server cleared the window when it was mapped.
    damage = PaintArea(shape);
  }
  shape_ = shape;
  // Where clicks go first: the compositor may take it in with the pixels.
  TakeClicks(pointer, shapeSending_ == TShapeSending::WithEveryFrame && !damage.isEmpty());
  if (!damage.isEmpty()) painter_.Paint(damage, frame, shape);
  painted_ = frame;
  paintedShows_ = true;
}

void TTranslucentPicture::FollowPointer(QPoint pointer) {
  if (shapeSending_ == TShapeSending::WhenChanged) TakeClicks(pointer, false);
}

void TTranslucentPicture::TakeClicks(QPoint pointer, bool renew) {
  // Where the compositor takes an input shape only along with pixels, it
  // would follow the pointer a frame late: every figure takes clicks, as on
  // a shaped window.
  QRegion next = shapeSending_ == TShapeSending::WhenChanged ? ClickableNear(shape_, pointer) : shape_;
  // The seed square, always shown, taking clicks every other frame: what
  // takes clicks changes no more than that.
  if (renew && next == inputShape_) next ^= kSeed;
  if (next == inputShape_) return;
  SendShape(surface_.Id(), XCB_SHAPE_SK_INPUT, next);
  inputShape_ = std::move(next);
}

}  // namespace platform::x11
