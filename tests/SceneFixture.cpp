#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

// The generator's state after one draw from `state`, and that draw.
uint32_t Next(uint32_t state) { return state * 134775813u + 1u; }
uint32_t Draw(uint32_t state, uint32_t n) { return static_cast<uint32_t>((uint64_t{Next(state)} * n) >> 32); }

}  // namespace

void SceneTest::SetUp() { platform::sim::Reset(W, H); }

void SceneTest::TearDown() {
  const int held = platform::sim::HeldShape() != nullptr ? 1 : 0;
  EXPECT_EQ(platform::sim::HeldRegionCount() - held, 0) << "a region leaked";
  platform::sim::Reset(W, H);
}

void SceneTest::CreateOverlay() { platform::sim::StartOverlay(scene.Start(platform::sim::ReadInput())); }

void SceneTest::Tick() {
  frame_ = &scene.Tick(platform::sim::ReadInput());
  platform::sim::Present(*frame_);
}

void SceneTest::Ticks(int count) {
  for (int i = 0; i < count; ++i) Tick();
}

void SceneTest::QuietTick() {
  // A state whose first draw fires no bullet and whose first two draws
  // launch no missile, whichever of them the launch takes.
  uint32_t state = S.RandSeed;
  while (Draw(state, 100) <= 1 || Draw(state, 500) >= 495 || Draw(Next(state), 500) >= 495) state = Next(state);
  S.RandSeed = state;
  Tick();
}

void SceneTest::SetNextDraw(uint32_t n, uint32_t value) {
  // The lowest state whose draw is value, then one step of the generator back.
  const uint32_t wanted = static_cast<uint32_t>(((uint64_t{value} << 32) + n - 1) / n);
  uint32_t inverse = 134775813u;  // Newton's iteration for the multiplier's inverse mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 134775813u * inverse;
  S.RandSeed = (wanted - 1u) * inverse;
}

std::vector<TFigure> SceneTest::Painted() const {
  std::vector<TFigure> painted;
  for (int i = 0; i < frame_->FigureCount; ++i) {
    if (frame_->Figures[i].Painted) painted.push_back(frame_->Figures[i].Figure);
  }
  return painted;
}

std::vector<TFigure> SceneTest::FiguresFilledWith(TColor brush) const {
  std::vector<TFigure> found;
  for (const TFigure& f : Painted()) {
    if (f.Brush == brush) found.push_back(f);
  }
  return found;
}

}  // namespace korvex::test
