/*
 * Paints figures into a device context with one pen and one brush that are kept from call to call.
 * Paint has SelectTools bring both up to date, then draws an ellipse or a polygon. The destructor
 * puts the context's original tools back before it deletes its own, so the context must outlive
 * the canvas.
 */
#include "platform/win32/GdiCanvas.h"

namespace platform::win32 {
namespace {

COLORREF ToColorRef(TColor color) { return RGB(color.R, color.G, color.B); }

}  // namespace

TGdiCanvas::TGdiCanvas(HDC dc)
    : dc_(dc), originalPen_(::GetCurrentObject(dc, OBJ_PEN)), originalBrush_(::GetCurrentObject(dc, OBJ_BRUSH)) {
  // Overlapping loops alternate, as the Linux painter fills them too.
  ::SetPolyFillMode(dc_, ALTERNATE);
}

TGdiCanvas::~TGdiCanvas() {
  ::SelectObject(dc_, originalPen_);
  ::SelectObject(dc_, originalBrush_);
  if (pen_ != nullptr) ::DeleteObject(pen_);
  if (brush_ != nullptr) ::DeleteObject(brush_);
}

void TGdiCanvas::SelectTools(const TFigure& figure) {
  if (pen_ == nullptr || !(figure.Pen == penColor_) || figure.PenWidth != penWidth_) {
    const HPEN pen = ::CreatePen(PS_SOLID, figure.PenWidth, ToColorRef(figure.Pen));
    ::SelectObject(dc_, pen);
    // GDI objects must not be deleted while selected, so the old pen goes only after the
    // SelectObject call.
    if (pen_ != nullptr) ::DeleteObject(pen_);
    pen_ = pen;
    penColor_ = figure.Pen;
    penWidth_ = figure.PenWidth;
  }
  if (brush_ == nullptr || !(figure.Brush == brushColor_)) {
    const HBRUSH brush = ::CreateSolidBrush(ToColorRef(figure.Brush));
    ::SelectObject(dc_, brush);
    if (brush_ != nullptr) ::DeleteObject(brush_);
    brush_ = brush;
    brushColor_ = figure.Brush;
  }
}

void TGdiCanvas::Paint(const TFigure& figure) {
  SelectTools(figure);
  const TPoint* p = figure.Points;
  if (figure.Kind == TFigure::TKind::Ellipse) {
    ::Ellipse(dc_, p[0].X, p[0].Y, p[1].X, p[1].Y);
    return;
  }
  // The array has a fixed size, so figure.Count may be at most kMaxPolygonPoints.
  POINT corners[kMaxPolygonPoints];
  for (int i = 0; i < figure.Count; ++i) corners[i] = {p[i].X, p[i].Y};
  ::Polygon(dc_, corners, figure.Count);
}

}  // namespace platform::win32
