/*
 * Paints figures with GDI into a 32-bit bitmap in memory and hands back its pixels, so that tests
 * can compare them without a window.
 */
#include <windows.h>

#include "platform/win32/GdiCanvas.h"
#include "tests/canvas/CanvasImage.h"

namespace korvex::test {

std::vector<platform::TColor> PaintOnCanvas(const std::vector<platform::TFigure>& figures, int width, int height,
                                            platform::TColor background) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = ::CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The bitmap selected at first is kept, since a bitmap still selected into a DC cannot be
  // deleted.
  const HGDIOBJ original = ::SelectObject(dc, bitmap);
  const HBRUSH fill = ::CreateSolidBrush(RGB(background.R, background.G, background.B));
  const RECT all{0, 0, width, height};
  ::FillRect(dc, &all, fill);
  ::DeleteObject(fill);
  {
    platform::win32::TGdiCanvas canvas(dc);
    for (const platform::TFigure& figure : figures) canvas.Paint(figure);
  }
  ::GdiFlush();
  // Read only after the flush, as GDI may batch its drawing, and before the bitmap is deleted, as
  // its memory goes with it.
  std::vector<platform::TColor> pixels;
  const auto* rows = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    const uint32_t p = rows[i];
    // A pixel is 0x00RRGGBB: 0x00FF8000 gives 255, 128, 0.
    pixels.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
  }
  ::SelectObject(dc, original);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return pixels;
}

}  // namespace korvex::test
