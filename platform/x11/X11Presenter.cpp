#include "platform/x11/X11Presenter.h"

#include <xcb/shape.h>

#include <vector>

#include "platform/FilePresence.h"
#include "platform/FrameLook.h"
#include "platform/FrameShape.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/PaintArea.h"
#include "platform/x11/PointerCommit.h"
#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/Sound.h"
#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

QRegion FrameRegion(const TFrame& frame, bool& essentialsJoined) {
  TRegionMaker maker;
  const TFrameShape shape = BuildFrameShape(frame, maker);
  essentialsJoined = shape.EssentialsJoined;
  QRegion region = regions::ToQRegion(shape.Region);
  regions::Free(shape.Region);
  return region;
}

}  // namespace

TX11Presenter::TX11Presenter(QWindow& window, const QColor& background, TPointerLink& pointer,
                             TShapeSending shapeSending)
    : window_(window), pointer_(pointer), shapeSending_(shapeSending), painter_(window, background) {
  SetShape(QRegion(kSeedSquare.Left, kSeedSquare.Top, kSeedSquare.Right - kSeedSquare.Left,
                   kSeedSquare.Bottom - kSeedSquare.Top));
}

TX11Presenter::~TX11Presenter() {
  CommitPointer({});
  Flush();
}

void TX11Presenter::Ask() {
  pointer_.AskPosition();
  compositor_.Ask();
}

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
  // What lies off the window is no part of it: a figure moving there
  // changes nothing the server is to know.
  QRegion shape = FrameRegion(frame, essentialsJoined) & QRect(0, 0, window_.width(), window_.height());
  // Pixels the server did not keep, and those of a bare server that a
  // compositor, starting or leaving, left behind, are sent again.
  const bool composited = compositor_.Composited();
  if (composited != composited_) paintedShows_ = false;
  composited_ = composited;
  // The shape follows from the figures, so a frame that looks like the one
  // painted has it too.
  const bool unchanged = composited_ && paintedShows_ && LookAlike(frame, painted_, window_.width(), window_.height());
  // An empty shape would hide the overlay, which always shows something.
  if (!shape.isEmpty() && shape != shape_) {
    SetShape(std::move(shape));
  } else if (shapeSending_ == TShapeSending::WithEveryFrame && !unchanged) {
    RenewInputShape();
  }
  if (!essentialsJoined) Beep();
  if (frame.PlaysSound) PlaySound(kSoundFile);
  CommitPointer(frame.Pointer);
  if (!unchanged) {
    // The frame goes straight onto the window: Qt has no image of it to update.
    painter_.Paint(area_, frame);
    painted_ = frame;
    paintedShows_ = true;
  }
  // The shape, the pointer's changes and the pixels reach the server in one
  // write, and it wakes once for all of them.
  Flush();
}

void TX11Presenter::CommitPointer(const TPointerWish& wish) {
  const TPointerCommit commit = PlanPointerCommit(wish, pointerState_, {ScreenOrigin(), DesktopBounds()});
  for (int i = 0; i < commit.Count; ++i) {
    const TLinkCall& call = commit.Calls[i];
    switch (call.Kind) {
      case TLinkCall::TKind::Hide:
        pointer_.Hide();
        break;
      case TLinkCall::TKind::Confine:
        pointer_.Confine(call.Box);
        break;
      case TLinkCall::TKind::MoveTo:
        pointer_.MoveTo(call.Point);
        break;
      case TLinkCall::TKind::Release:
        pointer_.Release();
        break;
      case TLinkCall::TKind::Show:
        pointer_.Show();
        break;
    }
  }
  if (commit.Count > 0) pointer_.Finish();
}

// The shape goes through korvex's own connection, with the pixels that paint
// it. Where clicks go is the input shape's job, and some X servers (Xwayland
// under mutter) take the whole window for it unless it is set too. Every
// shape sent makes the server recompute and expose what lies below, so a
// shape that did not change is not sent again, but where the compositor
// needs a new input shape with each frame.
void TX11Presenter::SetShape(QRegion shape) {
  for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) SendShape(kind, shape);
  area_ = PaintArea(shape);
  inputShape_ = shape;
  shape_ = std::move(shape);
}

// What takes clicks is where the input shape and the visible one meet: a
// pixel outside the figures, in the input shape every other frame, changes
// it without changing what takes a click.
void TX11Presenter::RenewInputShape() {
  QRegion next = shape_;
  if (inputShape_ == shape_) {
    const QRect window(0, 0, window_.width(), window_.height());
    for (const QPoint& corner : {window.topRight(), window.bottomRight(), window.topLeft(), window.bottomLeft()}) {
      if (!shape_.contains(corner)) {
        next += QRect(corner, QSize(1, 1));
        break;
      }
    }
  }
  SendShape(XCB_SHAPE_SK_INPUT, next);
  inputShape_ = std::move(next);
}

void TX11Presenter::SendShape(xcb_shape_kind_t kind, const QRegion& shape) {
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
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, count, rectangles.data());
}

}  // namespace platform::x11
