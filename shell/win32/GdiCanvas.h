// The scene's canvas on a GDI device context: solid pens centred on the
// outline, solid brushes, polygons filled by the winding rule.
#pragma once

#include "platform/win32/WindowsApi.h"

class TGdiCanvas final : public platform::TCanvas {
 public:
  explicit TGdiCanvas(HDC dc);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;

  void SetPenColor(platform::TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(platform::TColor color) override;
  void Polygon(const platform::TPoint* points, int count) override;
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

 private:
  // Puts a pen and a brush made from the current settings into the DC.
  void SelectTools();

  HDC dc_;
  HGDIOBJ originalPen_;
  HGDIOBJ originalBrush_;
  platform::TColor penColor_{platform::clBlack};
  int penWidth_ = 1;
  platform::TColor brushColor_{255, 255, 255};
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool penChanged_ = true;
  bool brushChanged_ = true;
};
