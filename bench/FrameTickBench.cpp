// What one frame tick costs on a 1920 x 1080 simulated desktop: every pool
// full with a capture in progress, an idle scene, and the frame shape's
// build alone. Each iteration starts from the same scene, so every tick does
// the same work. A tick is presented as the overlay presents it: the shape
// built from the frame's figures, and the figures painted onto the screen
// image with their images kept from tick to tick. Allocations per tick are
// counted across the whole process: the scene allocates nothing, the region
// library does. Counted with callgrind, a tick is everything under
// PresentedTick.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Canvas.h"
#include "platform/FrameShape.h"
#include "platform/Regions.h"
#include "platform/qt/QtCanvas.h"
#include "scene/Scene.h"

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

using scene::Extended;
constexpr int32_t W = 1920;
constexpr int32_t H = 1080;

const platform::TTickInput kInput{{W / 2, H / 2}, W, H, {0, 0, W, H}, false};

// The scene just after the overlay's creation.
scene::TScene Started() {
  scene::Scene s;
  s.Start(kInput);
  return s.State();
}

// Every bullet, missile and explosion slot busy, far from the pointer and
// from each other, and the pointer captured. Explosions are either all
// fresh (the worst case) or of every age, as a pool that filled over time.
scene::TScene FullScene(bool freshExplosions) {
  scene::TScene s = Started();
  for (int i = 0; i < scene::kBulletSlots; ++i) {
    s.Bullets[i] = {1, 3, -4, static_cast<Extended>(100 + 80 * i), static_cast<Extended>(900 - 20 * i), {}};
  }
  for (int i = 0; i < scene::kExplosionSlots; ++i) {
    const int age = freshExplosions ? 0 : i % 8;
    s.Explosions[i] = {
        1, static_cast<Extended>(100 + 85 * i), static_cast<Extended>(200 + 10 * i), 2.5L - 0.28L * age, {}};
  }
  for (int i = 0; i < scene::kMissileSlots; ++i) {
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

class TScreen {
 public:
  TScreen() : image_(W, H, QImage::Format_RGB32), painter_(&image_), canvas_(painter_, &figures_) {}
  platform::TCanvas& canvas() { return canvas_; }

 private:
  QImage image_;
  QPainter painter_;
  platform::TFigureCache figures_;
  platform::TQtCanvas canvas_;
};

// One tick, its shape and its paint, kept out of line so that callgrind can
// count it.
[[gnu::noinline]] void PresentedTick(scene::Scene& scene, TScreen& screen) {
  const platform::TFrame& frame = scene.Tick(kInput);
  platform::TRegionMaker maker;
  const platform::TFrameShape shape = platform::BuildFrameShape(frame, maker);
  // Merges may be carried out lazily: reading the shape completes them.
  benchmark::DoNotOptimize(platform::regions::Bounds(shape.Region));
  platform::regions::Free(shape.Region);
  platform::PaintFrame(frame, screen.canvas());
}

void RunTicks(benchmark::State& state, const scene::TScene& start) {
  scene::Scene scene;
  TScreen screen;
  long allocations = 0;
  for (auto _ : state) {
    scene.Stage() = start;
    const long before = Allocations.load(std::memory_order_relaxed);
    PresentedTick(scene, screen);
    allocations += Allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FullLoadTick(benchmark::State& state) { RunTicks(state, FullScene(false)); }

void BM_FullLoadTickFreshExplosions(benchmark::State& state) { RunTicks(state, FullScene(true)); }

void BM_IdleTick(benchmark::State& state) {
  scene::TScene idle = Started();
  // A generator state whose next draws fire nothing.
  idle.RandSeed = 1;
  scene::Scene scene;
  scene.Stage() = idle;
  scene.Tick(kInput);
  for (const auto& b : scene.State().Bullets) {
    if (b.Active != 0) state.SkipWithError("the idle tick fired a bullet");
  }
  RunTicks(state, idle);
}

void BM_FrameShapeFullLoad(benchmark::State& state) {
  scene::Scene scene;
  scene.Stage() = FullScene(false);
  const platform::TFrame frame = scene.Tick(kInput);
  platform::TRegionMaker maker;
  for (auto _ : state) {
    const platform::TFrameShape shape = platform::BuildFrameShape(frame, maker);
    benchmark::DoNotOptimize(platform::regions::Bounds(shape.Region));
    state.PauseTiming();
    platform::regions::Free(shape.Region);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_FullLoadTick);
BENCHMARK(BM_FullLoadTickFreshExplosions);
BENCHMARK(BM_IdleTick);
BENCHMARK(BM_FrameShapeFullLoad);
BENCHMARK_MAIN();
