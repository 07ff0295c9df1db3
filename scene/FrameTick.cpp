/*
 * Turns one tick's input into a frame: figures move first, then their outlines are laid out, then
 * painting copies those outlines into the frame. The same frame object is reused, so the reference
 * handed back changes with the next call.
 */
#include <algorithm>

#include "scene/Scene.h"

namespace scene {

void Scene::Read(const TTickInput& input) {
  input_ = input;
  pointer_ = input.Pointer;
  frame_.FigureCount = 0;
  // Confine is left alone here: a capture's box carries over until the capture ends or Start runs.
  frame_.Pointer.MoveTo.reset();
  frame_.SoundCues = 0;
  frame_.PlaysSound = false;
  starsBuilt_.reset();
}

const TFrame& Scene::Start(const TTickInput& input) {
  Read(input);
  ResetBullets();
  ResetExplosions();
  frame_.Pointer.Confine.reset();
  BuildFrameRegion();
  PaintFrame();
  // Must follow the build, which with no capture running has just raised the count to 0 or more;
  // the result is then -1.
  state_.DisplayCount = std::min(state_.DisplayCount - 1, -1);
  frame_.Pointer.DisplayCount = state_.DisplayCount;
  return frame_;
}

const TFrame& Scene::Tick(const TTickInput& input) {
  Read(input);
  FireBullet();
  LaunchMissile();
  MoveBullets();
  SteerMissiles();
  DescendCapture();
  BuildFrameRegion();
  PaintFrame();
  return frame_;
}

void Scene::BuildFrameRegion() {
  AddLauncherRegion();
  AddParachuteRegion();
  AddBulletRegions();
  AddMissileRegions();
  AddExplosionRegions();
  UpdatePointerVisibility();
}

void Scene::PaintFrame() {
  PaintBullets();
  PaintMissiles();
  PaintParachute();
  PaintLauncher();
  PaintExplosions();
  PaintArrow();
}

void Scene::SetPaint(TColor pen, TColor brush, int width) {
  pen_ = pen;
  brush_ = brush;
  penWidth_ = width;
}

platform::TFrameFigure& Scene::AddEllipse(const platform::TRect& box) {
  platform::TFrameFigure& figure = frame_.Figures[frame_.FigureCount++];
  // The slot may hold an earlier tick's figure, whose ShapeClip would otherwise linger.
  figure = {};
  figure.Figure = {
      platform::TFigure::TKind::Ellipse, 2, {{box.Left, box.Top}, {box.Right, box.Bottom}}, pen_, penWidth_, brush_};
  return figure;
}

}  // namespace scene
