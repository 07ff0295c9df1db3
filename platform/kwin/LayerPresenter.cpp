/*
 * Carries each frame out on the overlay, the sound and the pointer link, and reads the tick's
 * input from that same link. pointerState_ remembers what the link was last told, so Start,
 * Present and the destructor must all commit through it.
 */
#include "platform/kwin/LayerPresenter.h"

#include "platform/qt/QtRegions.h"
#include "platform/x11/LinkTick.h"
#include "platform/x11/Sound.h"

namespace platform::kwin {

TLayerPresenter::TLayerPresenter(const QColor& background, x11::TPointerLink& pointer)
    : pointer_(pointer), overlay_(background) {}

// An empty wish asks for no box.
TLayerPresenter::~TLayerPresenter() { x11::CommitPointer({}, pointerState_, pointer_); }

void TLayerPresenter::Ask() { pointer_.AskPosition(); }

TTickInput TLayerPresenter::ReadInput() { return x11::ReadTickInput(pointer_); }

void TLayerPresenter::Start(const TFrame& first) {
  x11::CommitPointer(first.Pointer, pointerState_, pointer_);
  overlay_.show();
}

void TLayerPresenter::Present(const TFrame& frame) {
  bool essentialsJoined = true;
  const QRegion shape =
      regions::FrameRegion(frame, essentialsJoined) & QRect(0, 0, overlay_.width(), overlay_.height());
  // The hidden pointer is held in the box: there the overlay's clear cursor
  // shows.
  std::optional<QRect> cover;
  if (!frame.Pointer.Shown() && frame.Pointer.Confine) cover = regions::ToQRect(*frame.Pointer.Confine);
  // The overlay goes first, so its clear cursor is requested before the pointer is confined to the
  // box.
  overlay_.Show(frame, shape, cover);
  if (frame.PlaysSound) x11::PlaySound(kSoundFile);
  x11::CommitPointer(frame.Pointer, pointerState_, pointer_);
}

}  // namespace platform::kwin
