#include "platform/x11/X11Presenter.h"

#include <xcb/shape.h>

#include <algorithm>
#include <vector>

#include "platform/FilePresence.h"
#include "platform/FrameShape.h"
#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/Sound.h"
#include "platform/x11/PaintArea.h"
#include "platform/x11/XDisplay.h"
#include "platform/qt/QtRegions.h"

namespace platform::x11 {
namespace {

TPoint ToRoot(TPoint p) {
  const TPoint origin = ScreenOrigin();
  return {p.X + origin.X, p.Y + origin.Y};
}

// Where a warp lands: the pointer stays on the desktop.
TPoint OnDesktop(TPoint p) {
  const TRect d = DesktopBounds();
  return {std::clamp(p.X, d.Left, d.Right - 1), std::clamp(p.Y, d.Top, d.Bottom - 1)};
}

// The part of the box on the desktop, in root coordinates; a box that sank
// below the bottom edge becomes the bottom row under it, where the pointer
// stays.
TRect DesktopBox(const TRect& box) {
  const TPoint origin = ScreenOrigin();
  const TRect d = DesktopBounds();
  TRect r;
  r.Left = std::clamp(box.Left + origin.X, d.Left, d.Right - 1);
  r.Top = std::clamp(box.Top + origin.Y, d.Top, d.Bottom - 1);
  r.Right = std::clamp(box.Right + origin.X, r.Left + 1, d.Right);
  r.Bottom = std::clamp(box.Bottom + origin.Y, r.Top + 1, d.Bottom);
  return r;
}

QRegion FrameRegion(const TFrame& frame, bool& essentialsJoined) {
  TRegionMaker maker;
  const TFrameShape shape = BuildFrameShape(frame, maker);
  essentialsJoined = shape.EssentialsJoined;
  QRegion region = regions::ToQRegion(shape.Region);
  regions::Free(shape.Region);
  return region;
}

}  // namespace

TX11Presenter::TX11Presenter(QWindow& window, const QColor& background, TPointerLink& pointer)
    : window_(window), pointer_(pointer), painter_(window, background) {
  SetShape(QRegion(kSeedSquare.Left, kSeedSquare.Top, kSeedSquare.Right - kSeedSquare.Left,
                   kSeedSquare.Bottom - kSeedSquare.Top));
}

TX11Presenter::~TX11Presenter() {
  CommitPointer({});
  Flush();
}

void TX11Presenter::Ask() { pointer_.AskPosition(); }

TTickInput TX11Presenter::ReadInput() {
  const TPoint origin = ScreenOrigin();
  const TRect desktop = DesktopBounds();
  // A link that cannot tell leaves the pointer at the screen's corner.
  TPoint root{};
  if (!pointer_.Position(root)) root = origin;
  return {{root.X - origin.X, root.Y - origin.Y},
          ScreenWidth(),
          ScreenHeight(),
          {desktop.Left - origin.X, desktop.Top - origin.Y, desktop.Right - origin.X, desktop.Bottom - origin.Y},
          FileIsPresent(kSoundFile)};
}

void TX11Presenter::Start(const TFrame& first) {
  CommitPointer(first.Pointer);
  Sync(Connection());
}

void TX11Presenter::Present(const TFrame& frame) {
  bool essentialsJoined = true;
  QRegion shape = FrameRegion(frame, essentialsJoined);
  // An empty shape would hide the overlay, which always shows something.
  if (!shape.isEmpty() && shape != shape_) SetShape(std::move(shape));
  if (!essentialsJoined) Beep();
  if (frame.PlaysSound) PlaySound(kSoundFile);
  CommitPointer(frame.Pointer);
  // The frame goes straight onto the window: Qt has no image of it to update.
  painter_.Paint(area_, frame);
  // The shape, the pointer's changes and the puts reach the server in one
  // write, and it wakes once for all of them.
  Flush();
}

void TX11Presenter::CommitPointer(const TPointerWish& wish) {
  const bool hide = !wish.Shown();
  bool sent = false;
  if (hide && !pointerHidden_) {
    pointer_.Hide();
    pointerHidden_ = true;
    sent = true;
  }
  const std::optional<TRect> box = wish.Confine ? std::optional(DesktopBox(*wish.Confine)) : std::nullopt;
  const bool boxChanged = box != pointerBox_;
  if (boxChanged && box) pointer_.Confine(*box);
  if (wish.MoveTo) {
    pointer_.MoveTo(OnDesktop(ToRoot(*wish.MoveTo)));
    sent = true;
  }
  if (boxChanged && !box) pointer_.Release();
  if (boxChanged) {
    pointerBox_ = box;
    sent = true;
  }
  if (!hide && pointerHidden_) {
    pointer_.Show();
    pointerHidden_ = false;
    sent = true;
  }
  if (sent) pointer_.Finish();
}

// The shape goes through korvex's own connection, with the puts that paint
// it. Where clicks go is the input shape's job, and some X servers (Xwayland
// under mutter) take the whole window for it unless it is set too. Every
// shape sent makes the server recompute and expose what lies below, so a
// shape that did not change is not sent again.
void TX11Presenter::SetShape(QRegion shape) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(static_cast<size_t>(shape.rectCount()));
  for (const QRect& r : shape) {
    rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                          static_cast<uint16_t>(r.height())});
  }
  const auto id = static_cast<xcb_window_t>(window_.winId());
  const auto count = static_cast<uint32_t>(rectangles.size());
  // A region's rectangles come in rows, top to bottom and left to right.
  for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, count, rectangles.data());
  }
  area_ = PaintArea(shape);
  shape_ = std::move(shape);
}

}  // namespace platform::x11
