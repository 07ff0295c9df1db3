#include "platform/x11/ShapedPicture.h"

#include "platform/qt/QtRegions.h"
#include "platform/x11/PaintArea.h"
#include "platform/x11/ShapeRequest.h"

namespace platform::x11 {

TShapedPicture::TShapedPicture(const QColor& background) : painter_(surface_, background) {
  // Mapped with no shape, the window would show over the whole screen.
  SetShape(QRegion(regions::ToQRect(kSeedSquare)));
}

void TShapedPicture::Show(const TFrame& frame, const QRegion& shape) {
  // An empty shape would hide the overlay, which always shows something.
  if (!shape.isEmpty() && shape != shape_) SetShape(shape);
  // The frame goes straight onto the window: Qt has no image of it to update.
  painter_.Paint(area_, frame, shape_);
}

// Where clicks go is the input shape's job. Every shape sent makes the
// server recompute and expose what lies below, so a shape that did not
// change is not sent again.
void TShapedPicture::SetShape(QRegion shape) {
  for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) SendShape(surface_.Id(), kind, shape);
  area_ = PaintArea(shape);
  shape_ = std::move(shape);
}

}  // namespace platform::x11
