/*
 * Picks the window model by whether a compositing manager runs, and makes the picture that carries
 * it out, which the caller then owns.
 */
#include "platform/x11/OverlayPicture.h"

#include "platform/x11/ShapedPicture.h"
#include "platform/x11/TranslucentPicture.h"

namespace platform::x11 {

TWindowModel ModelFor(bool composited) { return composited ? TWindowModel::Translucent : TWindowModel::Shaped; }

std::unique_ptr<TOverlayPicture> MakeOverlayPicture(TWindowModel model, TShapeSending shapeSending,
                                                    const QColor& background) {
  // Only the translucent picture gets the shape sending; the shaped one takes the background
  // alone.
  if (model == TWindowModel::Translucent) return std::make_unique<TTranslucentPicture>(shapeSending, background);
  return std::make_unique<TShapedPicture>(background);
}

}  // namespace platform::x11
