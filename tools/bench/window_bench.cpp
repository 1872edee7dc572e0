// Level 1 frame by frame: a whole headless frame, the draw list painted alone, and a whole unpaced
// frame in a real window (update, paint, submit, present). The window benchmarks need a display:
// scripts/run-benchmarks.sh runs this under a virtual X server. SDL_RENDER_DRIVER=software picks
// SDL's software renderer.

#include <benchmark/benchmark.h>

#include "content/setup/content_paths.h"
#include "content/setup/game_content.h"
#include "engine/backends/headless/headless_audio_device.h"
#include "engine/render/frame_painter.h"
#include "platform/engine.h"
#include "platform/engine/window.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

struct Level1 {
  HeadlessAudioDevice audio;
  Engine engine;
  Level1() {
    Debug::SetTerminalEnabled(false);
    engine.SetAudioDevice(&audio);
    content::RegisterGameContent(engine);
    engine.LoadSceneNow(engine.BuildIndexOf("1"));
    engine.RunFrame(kFrame);
  }
};

void BM_HeadlessFrameLevel1(benchmark::State& state) {
  Level1 level;
  for (auto _ : state) level.engine.RunFrame(kFrame);
}
BENCHMARK(BM_HeadlessFrameLevel1)->Unit(benchmark::kMicrosecond);

void BM_PaintLevel1(benchmark::State& state) {
  Level1 level;
  level.engine.SetScreenSize(450, 800);
  DrawList list;
  PaintSettings settings;
  for (auto _ : state) {
    PaintFrame(list, settings);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_PaintLevel1)->Unit(benchmark::kMicrosecond);

// What the window pays every frame to find out that nothing changed: one equal picture
// compared with the one on screen.
void BM_CompareUnchangedLevel1(benchmark::State& state) {
  Level1 level;
  level.engine.SetScreenSize(450, 800);
  DrawList shown, next;
  PaintSettings settings;
  PaintFrame(shown, settings);
  PaintFrame(next, settings);
  for (auto _ : state) benchmark::DoNotOptimize(next == shown);
}
BENCHMARK(BM_CompareUnchangedLevel1)->Unit(benchmark::kMicrosecond);

// A whole unpaced window frame; with the level paused, the picture stands still and the frame
// is not painted or presented. The third argument 0 paints every changed picture whole instead
// of keeping the last one and painting only where it changed.
void BM_WindowFrameLevel1(benchmark::State& state) {
  Level1 level;
  bool paused = state.range(1) != 0;
  if (paused) Time::SetTimeScale(0);
  WindowSettings settings;
  settings.contentDir = content::ContentDir();
  settings.pace = false;
  settings.vsync = false;
  settings.keepPicture = state.range(2) != 0;
  settings.width = static_cast<int>(state.range(0));
  settings.height = settings.width * 16 / 9;
  GameWindow window(level.engine, settings);
  for (auto _ : state) {
    window.PollEvents();
    level.engine.RunFrame(kFrame);
    window.Present();
  }
  state.SetLabel(window.rendererName() + " " + std::to_string(window.width()) + "x" +
                 std::to_string(window.height()) + (paused ? " paused" : "") +
                 (settings.keepPicture ? "" : " whole"));
  state.counters["presented"] = window.presentedFrames();
  Time::SetTimeScale(1);
}
BENCHMARK(BM_WindowFrameLevel1)
    ->Args({450, 0, 1})
    ->Args({450, 0, 0})
    ->Args({1080, 0, 1})
    ->Args({1080, 0, 0})
    ->Args({450, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
