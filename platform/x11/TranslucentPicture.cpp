#include "platform/x11/TranslucentPicture.h"

#include "platform/FrameLook.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/PaintArea.h"
#include "platform/x11/ShapeRequest.h"

namespace platform::x11 {
namespace {

const QRegion kSeed(regions::ToQRect(kSeedSquare));

}  // namespace

TTranslucentPicture::TTranslucentPicture(TShapeSending shapeSending, const QColor& background)
    : clickWindow_(shapeSending == TShapeSending::WhenChanged ? std::make_unique<TClickWindow>() : nullptr),
      shapeSending_(shapeSending),
      painter_(surface_, background) {
  // Mapped with no input shape, the window would take every click. Until
  // the first frame it takes them on the seed square, as a shaped one does.
  if (clickWindow_) {
    SendShape(surface_.Id(), XCB_SHAPE_SK_INPUT, QRegion());
    surface_.KeepAlsoOnTop(clickWindow_->Id());
  }
  TakeClicks(kSeed, false);
}

void TTranslucentPicture::Show(const TFrame& frame, const QRegion& shape) {
  QRegion damage;
  if (paintedShows_) {
    for (const TRect& box : FrameDamage(painted_, frame, surface_.width(), surface_.height())) {
      damage += regions::ToQRect(box);
    }
  } else {
    // The server cleared the window when it was mapped.
    damage = PaintArea(shape);
  }
  // Where clicks go first: the compositor may take it in with the pixels.
  TakeClicks(shape, shapeSending_ == TShapeSending::WithEveryFrame && !damage.isEmpty());
  if (!damage.isEmpty()) painter_.Paint(damage, frame, shape);
  painted_ = frame;
  paintedShows_ = true;
}

void TTranslucentPicture::TakeClicks(const QRegion& shape, bool renew) {
  QRegion next = shape;
  // The seed square, always shown, taking clicks every other frame: what
  // takes clicks changes no more than that.
  if (renew && next == inputShape_) next ^= kSeed;
  if (next == inputShape_) return;
  if (clickWindow_) {
    clickWindow_->TakeClicks(next);
  } else {
    SendShape(surface_.Id(), XCB_SHAPE_SK_INPUT, next);
  }
  inputShape_ = std::move(next);
}

}  // namespace platform::x11
