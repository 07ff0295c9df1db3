#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/Pools.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
namespace {

// Every outline point computed makes the star this much smaller.
constexpr Extended kShrinkPerPoint = 0.02L;
constexpr const char* kSoundFile = "Explode.wav";

}  // namespace

void ResetExplosions() {
  for (auto& explosion : Scene.Explosions) explosion.Active = 0;
}

void SpawnExplosion(Extended x, Extended y, Extended scale) {
  TExplosion* slot = FirstFreeSlot(Scene.Explosions);
  if (slot == nullptr) return;
  slot->Scale = scale;
  slot->X = x;
  slot->Y = y;
  slot->Active = 1;
}

void PlayExplosionSound() {
  if (platform::FileExists(kSoundFile)) {
    platform::PlaySoundA(kSoundFile, nullptr, platform::SND_FILENAME | platform::SND_ASYNC);
  }
}

void AddExplosionRegions() {
  for (auto& explosion : Scene.Explosions) {
    if (IsFree(explosion)) continue;
    const int32_t x = Trunc(explosion.X);
    const int32_t y = Trunc(explosion.Y);
    for (int j = 0; j < ShapeDefinitionsUnit::kExplosionPoints; ++j) {
      const TPoint& model = ShapeDefinitionsUnit::ExplosionShape[j];
      explosion.Outline[j] = {Trunc(model.X * explosion.Scale) + x, Trunc(model.Y * explosion.Scale) + y};
      // The star shrinks point by point; once spent, the slot is freed but
      // this build still finishes and merges its star.
      explosion.Scale -= kShrinkPerPoint;
      if (!(explosion.Scale > 0)) explosion.Active = 0;
    }
    MergeOutline(explosion.Outline);
  }
}

void PaintExplosions(TCanvas& canvas) {
  PaintShowing(canvas, Scene.Explosions, platform::clRed, platform::clYellow);
}

}  // namespace DrawingUnit
