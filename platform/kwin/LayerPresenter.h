// Presents the scene on KDE Plasma's Wayland session: the tick's input read
// from the KWin pointer link, and each frame carried out on the layer-shell
// overlay over the primary output, on the pointer and as sound. A pointer
// held on another output is hidden there by that output's cover.
#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "platform/Presenter.h"
#include "platform/kwin/LayerOverlay.h"
#include "platform/kwin/OutputCover.h"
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
  std::vector<std::unique_ptr<TOutputCover>> covers_;
};

}  // namespace platform::kwin
