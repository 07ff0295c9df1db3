#include "scene/Pools.h"
#include "scene/Scene.h"

namespace scene {
namespace {

// Every outline point computed makes the star this much smaller.
constexpr Extended kShrinkPerPoint = 0.02L;

}  // namespace

void Scene::ResetExplosions() {
  for (auto& explosion : state_.Explosions) explosion.Active = 0;
}

void Scene::SpawnExplosion(Extended x, Extended y, Extended scale) {
  TExplosion* slot = FirstFreeSlot(state_.Explosions);
  if (slot == nullptr) return;
  slot->Scale = scale;
  slot->X = x;
  slot->Y = y;
  slot->Active = 1;
}

void Scene::PlayExplosionSound() {
  ++frame_.SoundCues;
  if (input_.SoundFilePresent) frame_.PlaysSound = true;
}

void Scene::AddExplosionRegions() {
  for (int slot = 0; slot < kExplosionSlots; ++slot) {
    TExplosion& explosion = state_.Explosions[slot];
    if (IsFree(explosion)) continue;
    starsBuilt_.set(slot);
    const int32_t x = Trunc(explosion.X);
    const int32_t y = Trunc(explosion.Y);
    for (int j = 0; j < kExplosionPoints; ++j) {
      const TPoint& model = ExplosionShape[j];
      explosion.Outline[j] = {Trunc(model.X * explosion.Scale) + x, Trunc(model.Y * explosion.Scale) + y};
      // The star shrinks point by point; once spent, the slot is freed but
      // this frame still has its star.
      explosion.Scale -= kShrinkPerPoint;
      if (!(explosion.Scale > 0)) explosion.Active = 0;
    }
  }
}

// A star whose explosion was spent while it was laid out is part of the
// window but not painted.
void Scene::PaintExplosions() {
  SetPaint(platform::clRed, platform::clYellow, 2);
  for (int slot = 0; slot < kExplosionSlots; ++slot) {
    if (starsBuilt_.test(slot)) AddPolygon(state_.Explosions[slot].Outline, state_.Explosions[slot].Active == 1);
  }
}

}  // namespace scene
