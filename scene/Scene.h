// The scene: the animation over its fixed tables. Its one door is the tick:
// it takes what the scene reads from the desktop and gives back the frame.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/Frame.h"
#include "scene/SceneState.h"

namespace scene {

using platform::TColor;
using platform::TFrame;
using platform::TTickInput;

// Plane geometry.
int32_t Trunc(Extended value);
Extended BearingOf(Extended x, Extended y);
void RotatePoint(const TPoint& p, TPoint& q, Extended angle);
Extended StepX(Extended heading, Extended speed);
Extended StepY(Extended heading, Extended speed);

class Scene {
 public:
  // The overlay's creation: clears the pools and the capture, lays out a
  // first frame that the window does not show (it shows only the seed
  // square until the first tick), and hides the pointer.
  const TFrame& Start(const TTickInput& input);
  // One frame tick: fire, move, sink a capture, lay out the frame.
  const TFrame& Tick(const TTickInput& input);

  const TScene& State() const { return state_; }
  // The tables, for tests and benchmarks to stage a situation before a tick.
  TScene& Stage() { return state_; }

  // The one random generator: a uniform draw in [0, n).
  uint32_t RandomBelow(uint32_t n);

  // Whether a figure at (x, y) hits the pointer: strictly inside the square
  // of side 16 centred on it.
  static bool HitsPointer(const TPoint& pointer, Extended x, Extended y);

 private:
  // The tick's steps, in the order the tick runs them. Each works on the
  // frame and input of the tick under way.
  void FireBullet();
  void LaunchMissile();
  void MoveBullets();
  void SteerMissiles();
  void DescendCapture();
  void BuildFrameRegion();
  void PaintFrame();

  // Aims from the launcher's pivot (0, H) at the pointer: keeps the slope in
  // AimSlope and returns its angle.
  Extended AimAt(const TPoint& pointer);
  // A hit captures the pointer where it stands: the capture point, a large
  // explosion there and the sound.
  void StartCapture(const TPoint& pointer);

  // Frees every bullet and also ends any capture.
  void ResetBullets();
  void ResetExplosions();
  void SpawnExplosion(Extended x, Extended y, Extended scale);
  void PlayExplosionSound();
  void CollideMissile(int32_t a);

  // The pieces of the frame, in the order the build lays them out.
  void AddLauncherRegion();
  void AddParachuteRegion();
  void AddBulletRegions();
  void AddMissileRegions();
  void AddExplosionRegions();
  // Lays out the arrow while a capture runs, then hides or shows the pointer.
  void UpdatePointerVisibility();
  void AddArrowRegion();

  // The figures, in the order the paint pass draws them.
  void PaintBullets();
  void PaintMissiles();
  void PaintParachute();
  void PaintLauncher();
  void PaintExplosions();
  void PaintArrow();

  // Starts a tick: a fresh frame, and the pointer where the desktop says.
  void Read(const TTickInput& input);
  // Adds a figure to the frame with the pen and brush the paint pass set.
  template <std::size_t N>
  platform::TFrameFigure& AddPolygon(const TPoint (&outline)[N], bool painted = true);
  platform::TFrameFigure& AddEllipse(const platform::TRect& box);
  void SetPaint(TColor pen, TColor brush, int width);

  TScene state_{};
  TTickInput input_{};
  // Where the pointer is as the scene sees it: as read, then where its own
  // move put it.
  TPoint pointer_{};
  TFrame frame_{};
  // The explosions whose stars this tick's build laid out.
  std::bitset<kExplosionSlots> starsBuilt_;
  TColor pen_{};
  TColor brush_{};
  int penWidth_ = 1;
};

template <std::size_t N>
platform::TFrameFigure& Scene::AddPolygon(const TPoint (&outline)[N], bool painted) {
  static_assert(N <= platform::kMaxPolygonPoints, "a figure has room for this many points only");
  platform::TFrameFigure& figure = frame_.Figures[frame_.FigureCount++];
  figure = {};
  figure.Painted = painted;
  figure.Figure = {platform::TFigure::TKind::Polygon, static_cast<int32_t>(N), {}, pen_, penWidth_, brush_};
  std::copy_n(outline, N, figure.Figure.Points);
  return figure;
}

}  // namespace scene
