#include "platform/x11/X11Presenter.h"

#include "platform/FrameScale.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/LinkTick.h"
#include "platform/x11/Sound.h"
#include "platform/x11/XDisplay.h"

namespace platform::x11 {

TX11Presenter::TX11Presenter(const QColor& background, TPointerLink& pointer, TShapeSending shapeSending)
    : background_(background), pointer_(pointer), shapeSending_(shapeSending) {}

TX11Presenter::~TX11Presenter() {
  CommitPointer({}, pointerState_, pointer_);
  Flush();
}

void TX11Presenter::Ask() {
  pointer_.AskPosition();
  compositor_.Ask();
}

TTickInput TX11Presenter::ReadInput() { return ReadTickInput(pointer_); }

void TX11Presenter::Start(const TFrame& first) {
  composited_ = compositor_.Composited();
  CommitPointer(first.Pointer, pointerState_, pointer_);
  picture_ = ShowNewPicture();
}

void TX11Presenter::Present(const TFrame& frame) {
  const TFrame& shown = OnScreen(frame);
  bool essentialsJoined = true;
  // What lies off the window is no part of it: a figure moving there
  // changes nothing the server is to know.
  const QRegion shape = regions::FrameRegion(shown, essentialsJoined) &
                        QRect(0, 0, picture_->Surface().width(), picture_->Surface().height());
  const bool composited = compositor_.Composited();
  if (composited != composited_) {
    composited_ = composited;
    ChangePicture(shown, shape);
  } else {
    picture_->Show(shown, shape);
  }
  if (!essentialsJoined) Beep();
  if (frame.PlaysSound) PlaySound(kSoundFile);
  CommitPointer(frame.Pointer, pointerState_, pointer_);
  // The shape, the pointer's changes and the pixels reach the server in one
  // write, and it wakes once for all of them.
  Flush();
}

const TFrame& TX11Presenter::OnScreen(const TFrame& frame) {
  const int32_t scale = pointer_.DesktopScale();
  if (scale == 1) return frame;
  scaled_ = frame;
  ScaleFigures(scaled_, scale);
  return scaled_;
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

}  // namespace platform::x11
