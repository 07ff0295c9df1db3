#include "shell/ScreenPainter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/RecordedFrame.h"
#include "platform/qt/QtCanvas.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 130;
const QColor kBackground(128, 0, 0);

// Figures as the scene draws them: filled outlines with pens of 1 to 3
// pixels, placed across band and tile edges at odd offsets and across the
// screen's edges, some of them the same figure in two places.
void PaintFigures(platform::TCanvas& canvas) {
  for (int i = 0; i < 7; ++i) {
    const int x = -20 + i * 31;
    const int y = -6 + i * 19;
    canvas.SetPenWidth(1 + i % 3);
    canvas.SetPenColor({static_cast<uint8_t>(40 * i), 0, 255});
    canvas.SetBrushColor({255, static_cast<uint8_t>(30 * (i % 4)), 0});
    const platform::TPoint star[] = {{x, y + 12}, {x + 27, y + 25}, {x + 13, y}, {x + 6, y + 26}, {x + 23, y + 5}};
    canvas.Polygon(star);
    canvas.Ellipse(x + 9, y + 29, x + 40 - i % 4, y + 44 + i % 4);
  }
}

// The frame as the overlay keeps it: recorded over the frame before.
platform::TRecordedFrame Recorded() {
  platform::TRecordedFrame frame;
  frame.SetBrushColor(platform::clGreen);
  frame.Ellipse(50, 50, 90, 90);
  frame.Clear();
  PaintFigures(frame);
  return frame;
}

TEST(ScreenPainter, PaintsTheAreaAsDirectPaintingAndNothingElse) {
  QImage whole(kWidth, kHeight, QImage::Format_RGB32);
  whole.fill(kBackground);
  {
    QPainter painter(&whole);
    platform::TQtCanvas canvas(painter);
    PaintFigures(canvas);
  }
  int figurePixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) figurePixels += whole.pixelColor(x, y) != kBackground;
  }
  ASSERT_GT(figurePixels, 2000) << "the frame painted next to nothing";

  // The whole screen, rows of tiles as a tick repaints them, and odd pieces
  // as an expose asks; each painted twice, as a tick and its expose do.
  const QRegion areas[] = {
      QRegion(whole.rect()),
      QRegion(0, 32, 64, 32) + QRegion(32, 64, 128, 32) + QRegion(96, 96, 96, 32),
      QRegion(17, 5, 31, 11) + QRegion(101, 60, 19, 40) + QRegion(3, 90, 150, 1),
  };
  const platform::TRecordedFrame frame = Recorded();
  const QColor untouched(1, 2, 3);
  for (const QRegion& area : areas) {
    for (int pass = 0; pass < 2; ++pass) {
      QImage screen(kWidth, kHeight, QImage::Format_RGB32);
      screen.fill(untouched);
      PaintScreenArea(screen, area, kBackground, frame);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const QColor expected = area.contains(QPoint(x, y)) ? whole.pixelColor(x, y) : untouched;
          ASSERT_EQ(screen.pixelColor(x, y), expected)
              << "at " << x << "," << y << " of " << area.boundingRect().x() << ", pass " << pass;
        }
      }
    }
  }
}

// An expose is dropped only when the frame's puts were sent after it, also
// where the request numbers wrap past 2^32 between the two.
TEST(ScreenPainter, TellsWhichOfTwoRequestsWasSentFirst) {
  struct TCase {
    uint32_t First;
    uint32_t Second;
    bool Before;
  };
  const TCase cases[] = {
      {5, 10, true},
      {10, 5, false},
      {10, 10, false},
      {0xFFFFFFF0u, 3, true},
      {3, 0xFFFFFFF0u, false},
      {0xFFFFFFFFu, 0, true},
      {0, 0xFFFFFFFFu, false},
      {0x7FFFFFFFu, 0x80000000u, true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SentBefore(c.First, c.Second), c.Before) << c.First << " before " << c.Second;
  }
}

}  // namespace
