// korvex-sim: runs the real scene against the simulated desktop, tick by
// tick, and records what happened as a trace and as frames.
#include <QCoreApplication>
#include <cstdio>
#include <optional>

#include "FrameWriter.h"
#include "OutputPaths.h"
#include "PointerScript.h"
#include "RunOptions.h"
#include "SimInput.h"
#include "StandardStreams.h"
#include "TraceLine.h"
#include "TraceOutput.h"
#include "platform/FilePresence.h"
#include "platform/sim/SimDesktop.h"
#include "scene/Scene.h"

namespace korvex::sim {
namespace {

// Every screen the run will have must fit the desktop and, with frames, a frame.
void CheckScreens(const TRunOptions& options, const TPointerScript& script) {
  const auto check = [&](TScreenSize screen, const std::string& where) {
    const std::string size = std::to_string(screen.W) + "x" + std::to_string(screen.H);
    if (options.Desktop && !DesktopContains(*options.Desktop, screen)) {
      throw TBadInput(where + ": the " + size + " screen does not fit in --desktop");
    }
    if (options.FramesDir && int64_t{screen.W} * screen.H > kMaxFramePixels) {
      throw TBadInput(where + ": a " + size + " screen is too large for --frames");
    }
  };
  check(options.Screen, "--screen");
  for (const TScriptStep& step : script.Steps) {
    if (step.Kind == TScriptStep::Screen) {
      check({step.A, step.B}, "--pointer " + script.Name + ", line " + std::to_string(step.Line));
    }
  }
}

// Applies the script's steps due before `tick`, from `next` on; returns the
// first step not yet due.
std::size_t ApplyStepsDue(const TPointerScript& script, std::size_t next, int64_t tick) {
  for (; next < script.Steps.size() && script.Steps[next].Tick == tick; ++next) {
    const TScriptStep& step = script.Steps[next];
    if (step.Kind == TScriptStep::Move) {
      platform::sim::MoveUserPointer(step.A, step.B);
    } else {
      platform::sim::SetScreen(step.A, step.B);
    }
  }
  return next;
}

TScreenSize CurrentScreen() { return {platform::sim::ScreenWidth(), platform::sim::ScreenHeight()}; }

void Run(const TRunOptions& options, const TPointerScript& script) {
  platform::sim::Reset(options.Screen.W, options.Screen.H);
  if (options.Desktop) platform::sim::SetDesktop(*options.Desktop);
  // The sound file is looked for in the real working directory.
  platform::sim::AnswerFileTests(platform::FileIsPresent);
  std::size_t next = ApplyStepsDue(script, 0, 0);

  // Every output exists before tick 0 runs, so a bad one stops the run
  // before anything is written.
  std::optional<TTraceOutput> trace;
  if (options.TraceFile) trace.emplace(*options.TraceFile);
  std::optional<TFrameWriter> frames;
  if (options.FramesDir) frames.emplace(*options.FramesDir, options.Ticks, CurrentScreen());
  scene::Scene scene;
  const auto record = [&](int64_t tick, const platform::TFrame* painted, platform::TRegion frameShape) {
    if (trace) trace->Write(FormatTraceLine(tick, scene.State(), frameShape));
    if (frames) frames->WriteFrame(tick, painted, platform::sim::Window().Shape, CurrentScreen());
  };

  // The overlay's creation: it is sized to the screen now and keeps that size.
  platform::sim::StartOverlay(scene.Start(platform::sim::ReadInput()));
  record(0, nullptr, platform::sim::HeldShape());

  for (int64_t tick = 1; tick <= options.Ticks; ++tick) {
    next = ApplyStepsDue(script, next, tick);
    platform::sim::ClearSounds();
    const platform::TFrame& frame = scene.Tick(platform::sim::ReadInput());
    platform::sim::Present(frame);
    record(tick, &frame, platform::sim::Window().Shape);
  }
  if (trace) trace->Finish();
}

}  // namespace
}  // namespace korvex::sim

int main(int argc, char* argv[]) {
  korvex::sim::GuardStandardStreams();
  const QCoreApplication app(argc, argv);
  using namespace korvex::sim;
  try {
    const TRunOptions options = ParseRunOptions(QCoreApplication::arguments());
    CheckOutputsApart(options);
    const TPointerScript script = options.PointerFile ? ReadPointerScript(*options.PointerFile) : TPointerScript{};
    CheckScreens(options, script);
    Run(options, script);
  } catch (const TBadInput& e) {
    std::fprintf(stderr, "korvex-sim: %s\n", e.what());
    return 2;
  } catch (const TRunFailure& e) {
    std::fprintf(stderr, "korvex-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
