#include "platform/kwin/LayerPresenter.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/QtRegions.h"
#include "platform/x11/LinkTick.h"
#include "platform/x11/Sound.h"

namespace platform::kwin {

TLayerPresenter::TLayerPresenter(const QColor& background, x11::TPointerLink& pointer)
    : pointer_(pointer), overlay_(background) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* output : primary->virtualSiblings()) {
    if (output != primary) covers_.push_back(std::make_unique<TOutputCover>(output));
  }
}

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
  overlay_.Show(frame, shape, cover);
  // The box in the desktop's coordinates, and in each other output's own.
  const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
  for (const std::unique_ptr<TOutputCover>& other : covers_) {
    const QRect output = other->screen()->geometry();
    std::optional<QRect> there;
    if (cover) there = cover->translated(origin).intersected(output).translated(-output.topLeft());
    other->Cover(there);
  }
  if (frame.PlaysSound) x11::PlaySound(kSoundFile);
  x11::CommitPointer(frame.Pointer, pointerState_, pointer_);
}

}  // namespace platform::kwin
