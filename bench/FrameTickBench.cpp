// What one frame tick costs on a 1920 x 1080 simulated desktop: every pool
// full with a capture in progress, an idle scene, and the frame shape's
// build alone. Each iteration starts from the same scene, so every tick does
// the same work. A tick paints as the overlay does: the scene's calls are
// recorded, then painted onto the screen image with the figures' images kept
// from tick to tick. Allocations per tick are counted across the whole
// process: the scene allocates nothing, the region library does.
// Counted with callgrind, a tick is everything under PaintedTick.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/RecordedFrame.h"
#include "platform/Regions.h"
#include "platform/qt/QtCanvas.h"
#include "platform/sim/SimDesktop.h"
#include "scene/DrawingUnit.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace {

std::atomic<long> Allocations{0};

}  // namespace

// Not inlined, so that GCC 14 does not see malloc paired with delete and
// warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using DrawingUnit::Extended;
constexpr int32_t W = 1920;
constexpr int32_t H = 1080;

void CreateOverlay() {
  platform::sim::Reset(W, H);
  DrawingUnit::Scene = {};
  ShapeDefinitionsUnit::DefineShapes();
  DrawingUnit::PrepareOverlay(platform::sim::Window());
  // Each iteration starts from a copy of the scene: it must hold no region.
  platform::DeleteObject(DrawingUnit::Scene.FrameRegion);
  DrawingUnit::Scene.FrameRegion = nullptr;
}

// Every bullet, missile and explosion slot busy, far from the pointer and
// from each other, and the pointer captured. Explosions are either all
// fresh (the worst case) or of every age, as a pool that filled over time.
DrawingUnit::TScene FullScene(bool freshExplosions) {
  DrawingUnit::TScene s = DrawingUnit::Scene;
  for (int i = 0; i < DrawingUnit::kBulletSlots; ++i) {
    s.Bullets[i] = {1, 3, -4, static_cast<Extended>(100 + 80 * i), static_cast<Extended>(900 - 20 * i), {}};
  }
  for (int i = 0; i < DrawingUnit::kExplosionSlots; ++i) {
    const int age = freshExplosions ? 0 : i % 8;
    s.Explosions[i] = {1, static_cast<Extended>(100 + 85 * i), static_cast<Extended>(200 + 10 * i),
                       2.5L - 0.28L * age, {}};
  }
  for (int i = 0; i < DrawingUnit::kMissileSlots; ++i) {
    auto& m = s.Missiles[i];
    m.X = 300 + 250 * i;
    m.Y = 600;
    m.Heading = 4.5L;
    m.Speed = 15;
    m.Life = 300;
    m.MaxTurn = 0.2L;
  }
  s.Capturing = true;
  s.CaptureX = 960;
  s.CaptureY = 400;
  return s;
}

class TFrame {
 public:
  TFrame() : image_(W, H, QImage::Format_RGB32), painter_(&image_), canvas_(painter_, &figures_) {}
  platform::TRecordedFrame& recorded() { return recorded_; }
  platform::TCanvas& canvas() { return canvas_; }

 private:
  platform::TRecordedFrame recorded_;
  QImage image_;
  QPainter painter_;
  platform::TFigureCache figures_;
  platform::TQtCanvas canvas_;
};

// One tick and its paint, kept out of line so that callgrind can count it.
[[gnu::noinline]] void PaintedTick(TFrame& frame) {
  frame.recorded().Clear();
  DrawingUnit::FrameTick(platform::sim::Window(), frame.recorded());
  frame.recorded().Replay(frame.canvas());
}

void RunTicks(benchmark::State& state, const DrawingUnit::TScene& start) {
  TFrame frame;
  long allocations = 0;
  for (auto _ : state) {
    DrawingUnit::Scene = start;
    const long before = Allocations.load(std::memory_order_relaxed);
    PaintedTick(frame);
    allocations += Allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FullLoadTick(benchmark::State& state) {
  CreateOverlay();
  RunTicks(state, FullScene(false));
}

void BM_FullLoadTickFreshExplosions(benchmark::State& state) {
  CreateOverlay();
  RunTicks(state, FullScene(true));
}

void BM_IdleTick(benchmark::State& state) {
  CreateOverlay();
  DrawingUnit::TScene idle = DrawingUnit::Scene;
  // A generator state whose next draws fire nothing.
  idle.RandSeed = 1;
  RunTicks(state, idle);
  for (const auto& b : DrawingUnit::Scene.Bullets) {
    if (b.Active != 0) state.SkipWithError("the idle tick fired a bullet");
  }
}

void BM_BuildFrameRegionFullLoad(benchmark::State& state) {
  CreateOverlay();
  const DrawingUnit::TScene start = FullScene(false);
  for (auto _ : state) {
    DrawingUnit::Scene = start;
    DrawingUnit::BuildFrameRegion();
    // Merges may be carried out lazily: reading the shape completes them.
    benchmark::DoNotOptimize(platform::regions::Bounds(DrawingUnit::Scene.FrameRegion));
    state.PauseTiming();
    platform::DeleteObject(DrawingUnit::Scene.FrameRegion);
    DrawingUnit::Scene.FrameRegion = nullptr;
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_FullLoadTick);
BENCHMARK(BM_FullLoadTickFreshExplosions);
BENCHMARK(BM_IdleTick);
BENCHMARK(BM_BuildFrameRegionFullLoad);
BENCHMARK_MAIN();
