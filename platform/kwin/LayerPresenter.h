// Presents the scene on KDE Plasma's Wayland session: the tick's input read
// from the KWin pointer link, and each frame carried out on the layer-shell
// overlay, on the pointer and as sound.
#pragma once

#include <QColor>

#include "platform/Presenter.h"
#include "platform/kwin/LayerOverlay.h"
#include "platform/x11/PointerCommit.h"
#include "platform/x11/PointerLink.h"

namespace platform::kwin {

class TLayerPresenter final : public TPresenter {
 public:
  TLayerPresenter(const QColor& background, x11::TPointerLink& pointer);
  // Frees a held pointer.
  ~TLayerPresenter() override;
  TLayerPresenter(const TLayerPresenter&) = delete;
  TLayerPresenter& operator=(const TLayerPresenter&) = delete;

  void Ask() override;
  TTickInput ReadInput() override;
  void Start(const TFrame& first) override;
  void Present(const TFrame& frame) override;

 private:
  x11::TPointerLink& pointer_;
  x11::TLinkState pointerState_;
  TLayerOverlay overlay_;
};

}  // namespace platform::kwin
