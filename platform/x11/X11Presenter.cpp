#include "platform/x11/X11Presenter.h"

#include "platform/FilePresence.h"
#include "platform/FrameShape.h"
#include "platform/qt/QtRegions.h"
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

TX11Presenter::TX11Presenter(const QColor& background, TPointerLink& pointer, TShapeSending shapeSending)
    : background_(background), pointer_(pointer), shapeSending_(shapeSending) {}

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
  composited_ = compositor_.Composited();
  CommitPointer(first.Pointer);
  picture_ = ShowNewPicture();
}

void TX11Presenter::Present(const TFrame& frame) {
  bool essentialsJoined = true;
  // What lies off the window is no part of it: a figure moving there
  // changes nothing the server is to know.
  const QRegion shape =
      FrameRegion(frame, essentialsJoined) & QRect(0, 0, picture_->Surface().width(), picture_->Surface().height());
  const bool composited = compositor_.Composited();
  if (composited != composited_) {
    composited_ = composited;
    ChangePicture(frame, shape);
  } else {
    picture_->Show(frame, shape);
  }
  if (!essentialsJoined) Beep();
  if (frame.PlaysSound) PlaySound(kSoundFile);
  CommitPointer(frame.Pointer);
  // The shape, the pointer's changes and the pixels reach the server in one
  // write, and it wakes once for all of them.
  Flush();
}

void TX11Presenter::ChangePicture(const TFrame& frame, const QRegion& shape) {
  std::unique_ptr<TOverlayPicture> next = ShowNewPicture();
  next->Show(frame, shape);
  // The new window shows the frame before the old one is gone.
  Sync(Connection());
  picture_ = std::move(next);
}

std::unique_ptr<TOverlayPicture> TX11Presenter::ShowNewPicture() {
  std::unique_ptr<TOverlayPicture> next = MakeOverlayPicture(ModelFor(composited_), shapeSending_, background_);
  // What the window shows before its first frame is in place before it maps.
  Sync(Connection());
  next->Surface().show();
  Sync(QtConnection());
  return next;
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

}  // namespace platform::x11
