// The canvas on a GDI device context: solid pens centred on the outline,
// solid brushes, polygons filled by the even-odd rule.
#pragma once

#include <windows.h>

#include "platform/Canvas.h"

namespace platform::win32 {

class TGdiCanvas final : public TCanvas {
 public:
  explicit TGdiCanvas(HDC dc);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;

  void Paint(const TFigure& figure) override;

 private:
  // Puts a pen and a brush for the figure into the DC, made anew only when
  // they differ from the last figure's.
  void SelectTools(const TFigure& figure);

  HDC dc_;
  HGDIOBJ originalPen_;
  HGDIOBJ originalBrush_;
  HPEN pen_ = nullptr;
  TColor penColor_{};
  int penWidth_ = 0;
  HBRUSH brush_ = nullptr;
  TColor brushColor_{};
};

}  // namespace platform::win32
