/*
 * Draws the scene's figures with GDI, making pens and brushes only when a figure needs them. The
 * setters just record a value and mark it changed; both drawing methods first call SelectTools,
 * which replaces the marked tools. The device context is borrowed, so the canvas must be destroyed
 * before its owner releases it.
 */
#include "shell/win32/GdiCanvas.h"

#include <vector>

namespace {

COLORREF ToColorRef(platform::TColor color) { return RGB(color.R, color.G, color.B); }

}  // namespace

TGdiCanvas::TGdiCanvas(HDC dc)
    : dc_(dc), originalPen_(::GetCurrentObject(dc, OBJ_PEN)), originalBrush_(::GetCurrentObject(dc, OBJ_BRUSH)) {
  ::SetPolyFillMode(dc_, WINDING);
}

// A selected GDI object cannot be deleted, so the caller's tools go back in first.
TGdiCanvas::~TGdiCanvas() {
  ::SelectObject(dc_, originalPen_);
  ::SelectObject(dc_, originalBrush_);
  if (pen_ != nullptr) ::DeleteObject(pen_);
  if (brush_ != nullptr) ::DeleteObject(brush_);
}

void TGdiCanvas::SetPenColor(platform::TColor color) {
  // The mark sticks until SelectTools clears it, even if a later call restores the old colour.
  penChanged_ = penChanged_ || !(color == penColor_);
  penColor_ = color;
}

void TGdiCanvas::SetPenWidth(int width) {
  penChanged_ = penChanged_ || width != penWidth_;
  penWidth_ = width;
}

void TGdiCanvas::SetBrushColor(platform::TColor color) {
  brushChanged_ = brushChanged_ || !(color == brushColor_);
  brushColor_ = color;
}

void TGdiCanvas::SelectTools() {
  if (penChanged_) {
    const HPEN pen = ::CreatePen(PS_SOLID, penWidth_, ToColorRef(penColor_));
    ::SelectObject(dc_, pen);
    // The old pen can go only now that the new one has taken its place.
    if (pen_ != nullptr) ::DeleteObject(pen_);
    pen_ = pen;
    penChanged_ = false;
  }
  if (brushChanged_) {
    const HBRUSH brush = ::CreateSolidBrush(ToColorRef(brushColor_));
    ::SelectObject(dc_, brush);
    if (brush_ != nullptr) ::DeleteObject(brush_);
    brush_ = brush;
    brushChanged_ = false;
  }
}

void TGdiCanvas::Polygon(const platform::TPoint* points, int count) {
  SelectTools();
  std::vector<POINT> corners(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners[static_cast<size_t>(i)] = {points[i].X, points[i].Y};
  ::Polygon(dc_, corners.data(), count);
}

void TGdiCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SelectTools();
  ::Ellipse(dc_, left, top, right, bottom);
}
