#include "platform/qt/FigureCache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/Shapes.h"

namespace {

using platform::TColor;
using platform::TFigure;
using platform::TFigureCache;
using platform::TPoint;

// No figure is painted in it.
const QColor kBackground(1, 2, 3);

struct TCase {
  std::string Name;
  TFigure Figure;
  // Whether the cache keeps an image of it, or paints it directly.
  bool Kept = true;
};

TFigure Polygon(std::vector<TPoint> points, TColor pen, int width, TColor brush) {
  TFigure figure;
  figure.Count = static_cast<int32_t>(points.size());
  std::copy(points.begin(), points.end(), figure.Points);
  figure.Pen = pen;
  figure.PenWidth = width;
  figure.Brush = brush;
  return figure;
}

TFigure Ellipse(int right, int bottom, TColor pen, int width, TColor brush) {
  TFigure figure = Polygon({{0, 0}, {right, bottom}}, pen, width, brush);
  figure.Kind = TFigure::TKind::Ellipse;
  return figure;
}

template <std::size_t N>
std::vector<TPoint> Scaled(const TPoint (&model)[N], double scale) {
  std::vector<TPoint> points;
  for (const TPoint& p : model) {
    points.push_back({static_cast<int32_t>(p.X * scale), static_cast<int32_t>(p.Y * scale)});
  }
  return points;
}

// Turned to an odd heading, as a steering missile's outline is.
template <std::size_t N>
std::vector<TPoint> Turned(const TPoint (&model)[N], double angle) {
  std::vector<TPoint> points;
  for (const TPoint& p : model) {
    points.push_back({static_cast<int32_t>(std::trunc(p.X * std::cos(angle) - p.Y * std::sin(angle))),
                      static_cast<int32_t>(std::trunc(p.X * std::sin(angle) + p.Y * std::cos(angle)))});
  }
  return points;
}

// Every figure the scene paints, with its pen and brush, and the extremes.
std::vector<TCase> Cases() {
  namespace shapes = scene;
  using platform::clBlack, platform::clBlue, platform::clGreen, platform::clMaroon, platform::clRed, platform::clYellow;
  return {
      {"bullet", Polygon(Scaled(shapes::BulletShape, 1), clRed, 2, clBlack)},
      {"missile body", Polygon(Turned(shapes::MissileBodyShape, 0.7), clBlue, 2, clBlack)},
      {"missile flame", Polygon(Turned(shapes::MissileFlameShape, 0.7), clRed, 1, clYellow)},
      {"missile body steep", Polygon(Turned(shapes::MissileBodyShape, 4.5), clBlue, 2, clBlack)},
      {"missile flame steep", Polygon(Turned(shapes::MissileFlameShape, 4.5), clRed, 1, clYellow)},
      {"fresh explosion", Polygon(Scaled(shapes::ExplosionShape, 2.5), clRed, 2, clYellow)},
      {"old explosion", Polygon(Scaled(shapes::ExplosionShape, 0.38), clRed, 2, clYellow)},
      {"launcher", Polygon(Turned(shapes::LauncherShape, 5.9), clBlue, 2, clRed)},
      {"parachute cords", Polygon(Scaled(shapes::ParachuteShape, 1), clMaroon, 4, clGreen)},
      {"parachute canopy", Ellipse(41, 27, clMaroon, 4, clGreen)},
      {"mound", Ellipse(50, 50, clBlue, 2, clRed)},
      {"thin star", Polygon({{0, 12}, {27, 25}, {13, 0}, {6, 26}, {23, 5}}, clBlue, 1, clRed)},
      {"thin odd ellipse", Ellipse(7, 12, clRed, 1, clYellow)},
      {"flat", Polygon({{0, 0}, {9, 0}, {20, 0}}, clBlue, 2, clRed)},
      {"too large to keep", Polygon({{0, 0}, {260, 40}, {10, 30}}, clBlue, 2, clRed), false},
  };
}

// A screen a little larger than the figure's box, in which the figure sits
// at rest; and the places it is painted at: inside, and moved pixel by pixel
// across each of the screen's edges, which cut its pen.
struct TScreen {
  QSize Size;
  TPoint Rest;
  std::vector<TPoint> Places;
};

TScreen ScreenFor(const TFigure& figure) {
  constexpr int kRoom = 12;
  const TPoint* first = figure.Points;
  const TPoint* last = first + figure.Count;
  const auto [left, right] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.X < b.X; });
  const auto [top, bottom] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.Y < b.Y; });
  TScreen screen;
  screen.Size = QSize(right->X - left->X + 2 * kRoom, bottom->Y - top->Y + 2 * kRoom);
  screen.Rest = {kRoom - left->X, kRoom - top->Y};
  const TPoint rest = screen.Rest;
  screen.Places.push_back(rest);
  for (int d = -screen.Size.width(); d <= screen.Size.width(); ++d) screen.Places.push_back({rest.X + d, rest.Y});
  for (int d = -screen.Size.height(); d <= screen.Size.height(); ++d) screen.Places.push_back({rest.X, rest.Y + d});
  // Over the corners.
  for (int d = -kRoom * 2; d <= kRoom * 2; d += 3) {
    screen.Places.push_back({rest.X + d - kRoom, rest.Y + d - kRoom});
    screen.Places.push_back({rest.X - d + kRoom, rest.Y + d - kRoom});
  }
  return screen;
}

QImage Painted(const TFigure& figure, QSize size, TPoint at, const QRegion& clip, TFigureCache* cache) {
  TFigure placed = figure;
  for (int i = 0; i < placed.Count; ++i) {
    placed.Points[i].X += at.X;
    placed.Points[i].Y += at.Y;
  }
  QImage image(size, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (!clip.isEmpty()) painter.setClipRegion(clip);
  if (cache != nullptr) {
    cache->Paint(painter, placed, image.rect());
  } else {
    platform::PaintFigure(painter, placed);
  }
  return image;
}

TEST(FigureCache, PaintsEachFigureAsDirectPaintingDoesWhereverItIsPut) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TScreen screen = ScreenFor(c.Figure);
    const int w = screen.Size.width();
    const int h = screen.Size.height();
    // Unclipped, clipped to the whole screen, and clipped to bands across the
    // figure, as the overlay's repaints are.
    const QRegion clips[] = {QRegion(), QRegion(0, 0, w, h),
                             QRegion(0, h / 4, w / 2, h / 3) + QRegion(w / 3, h / 2, w - w / 3, h / 5)};
    QImage blank(screen.Size, QImage::Format_RGB32);
    blank.fill(kBackground);
    // One cache for every place and clip, so that an image kept for one place
    // is offered for all the others.
    TFigureCache cache;
    for (const QRegion& clip : clips) {
      ASSERT_NE(Painted(c.Figure, screen.Size, screen.Rest, clip, nullptr), blank) << "nothing was painted";
      for (const TPoint at : screen.Places) {
        const QImage direct = Painted(c.Figure, screen.Size, at, clip, nullptr);
        // Twice: the second time from what the first kept.
        for (int time = 1; time <= 2; ++time) {
          const std::size_t kept = cache.Size();
          ASSERT_EQ(Painted(c.Figure, screen.Size, at, clip, &cache), direct)
              << "at " << at.X - screen.Rest.X << "," << at.Y - screen.Rest.Y << " from rest"
              << (clip.isEmpty() ? "" : ", clipped") << ", time " << time;
          if (time == 2) {
            ASSERT_EQ(cache.Size(), kept) << "the second time drew a new image";
          }
        }
      }
    }
    // Inside the screen, one image serves every place.
    TFigureCache inside;
    for (const TPoint by : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, -1}, TPoint{3, 2}, TPoint{-2, 3}}) {
      const TPoint at{screen.Rest.X + by.X, screen.Rest.Y + by.Y};
      ASSERT_EQ(Painted(c.Figure, screen.Size, at, {}, &inside), Painted(c.Figure, screen.Size, at, {}, nullptr));
    }
    EXPECT_EQ(inside.Size(), c.Kept ? 1u : 0u);
  }
}

// The screen painted as the overlay paints it: each 32-pixel tile into a
// small image of its own, through a painter translated to the tile, with the
// figure cache or, without, directly.
QImage PaintedInTiles(const TFigure& figure, QSize size, TPoint at, TFigureCache* cache) {
  constexpr int kTile = 32;
  TFigure placed = figure;
  for (int i = 0; i < placed.Count; ++i) {
    placed.Points[i].X += at.X;
    placed.Points[i].Y += at.Y;
  }
  const QRect screen(QPoint(0, 0), size);
  QImage whole(size, QImage::Format_RGB32);
  QPainter wholePainter(&whole);
  for (int y = 0; y < size.height(); y += kTile) {
    for (int x = 0; x < size.width(); x += kTile) {
      const QRect tile = QRect(x, y, kTile, kTile) & screen;
      QImage image(tile.size(), QImage::Format_RGB32);
      image.fill(kBackground);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-tile.left(), -tile.top());
        if (cache != nullptr) {
          cache->Paint(painter, placed, screen);
        } else {
          platform::PaintFigure(painter, placed);
        }
      }
      wholePainter.drawImage(tile.topLeft(), image);
    }
  }
  return whole;
}

// Whether any of the figure's points, put at a place, lies on a screen of
// the size: its image is then on the screen, cut by the screen's edge or not.
bool Shows(const TFigure& figure, QSize size, TPoint at) {
  const TPoint* first = figure.Points;
  const TPoint* last = first + figure.Count;
  const auto [left, right] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.X < b.X; });
  const auto [top, bottom] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.Y < b.Y; });
  return QRect(QPoint(left->X + at.X, top->Y + at.Y), QPoint(right->X + at.X, bottom->Y + at.Y))
      .intersects(QRect(QPoint(0, 0), size));
}

TEST(FigureCache, PaintsTileByTileAsDirectPaintingOfTheWholeScreen) {
  int movedByTiles = 0;
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TScreen screen = ScreenFor(c.Figure);
    for (const TPoint at : screen.Places) {
      const QImage whole = Painted(c.Figure, screen.Size, at, {}, nullptr);
      // Every tile the figure touches, and the whole screen painted again,
      // take the one image kept for the figure at this place, cut by the
      // screen's edge or not.
      TFigureCache cache;
      for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(testing::Message() << "at " << at.X - screen.Rest.X << "," << at.Y - screen.Rest.Y
                                        << " from rest, time " << time);
        ASSERT_EQ(PaintedInTiles(c.Figure, screen.Size, at, &cache), whole);
        if (Shows(c.Figure, screen.Size, at)) {
          ASSERT_EQ(cache.Size(), c.Kept ? 1u : 0u);
        }
      }
      movedByTiles += PaintedInTiles(c.Figure, screen.Size, at, nullptr) != whole;
    }
  }
  // The edges of small images move a pen painted straight across them: the
  // places above cross tile edges that way.
  EXPECT_GT(movedByTiles, 0);
}

// Room for the figures of the tests below, wholly inside.
const QSize kSize(300, 240);

TEST(FigureCache, KeepsAtMostItsBoundAndPaintsWhatItLetGo) {
  TFigureCache cache;
  const auto bar = [](int length) { return Polygon({{0, 0}, {length, 0}, {length, 3}, {0, 3}}, {0, 0, 255}, 2, {}); };
  const int count = static_cast<int>(TFigureCache::kMaxFigures) + 30;
  for (int i = 1; i <= count; ++i) {
    const QImage direct = Painted(bar(i), kSize, {5, 7}, {}, nullptr);
    ASSERT_EQ(Painted(bar(i), kSize, {5, 7}, {}, &cache), direct) << "bar " << i;
  }
  EXPECT_EQ(cache.Size(), TFigureCache::kMaxFigures);
  // The first bars were let go; painted again they are drawn anew.
  EXPECT_EQ(Painted(bar(1), kSize, {40, 90}, {}, &cache), Painted(bar(1), kSize, {40, 90}, {}, nullptr));
  EXPECT_EQ(cache.Size(), TFigureCache::kMaxFigures);

  // Large figures are let go by their bytes, long before their count.
  TFigureCache large;
  for (int i = 0; i < 40; ++i) {
    const TFigure star = Polygon({{0, 0}, {200 + i, 100}, {0, 200}, {100, -10}}, {255, 0, 0}, 2, {255, 255, 0});
    ASSERT_EQ(Painted(star, kSize, {30, 20}, {}, &large), Painted(star, kSize, {30, 20}, {}, nullptr)) << "star " << i;
    ASSERT_LE(large.Bytes(), TFigureCache::kMaxBytes);
  }
  EXPECT_LT(large.Size(), 40u);
}

TEST(FigureCache, TellsFiguresApartByEveryPart) {
  const TFigure base = Polygon({{0, 0}, {12, 3}, {4, 11}}, {0, 0, 255}, 2, {255, 0, 0});
  std::vector<TFigure> variants(6, base);
  variants[1].Pen = {0, 0, 254};
  variants[2].PenWidth = 3;
  variants[3].Brush = {255, 0, 1};
  variants[4].Points[2] = {5, 11};
  variants[5].Kind = TFigure::TKind::Ellipse;
  variants[5].Count = 2;
  TFigureCache cache;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    ASSERT_EQ(Painted(variants[i], kSize, {20, 20}, {}, &cache), Painted(variants[i], kSize, {20, 20}, {}, nullptr))
        << i;
    EXPECT_EQ(cache.Size(), i + 1);
  }
}

}  // namespace
