// The physics step of the first stage through the engine (runner walking, every component), the
// same Box2D world stepped raw in the same run, and a whole headless frame.

#include <benchmark/benchmark.h>

#include "content/scenes/game_content.h"
#include "engine/core/engine_impl.h"
#include "engine/physics/physics_world.h"
#include "game/level/scene_game_play_controller.h"

namespace {

// The test stage (one of everything) with the runner walking for a while, so the measured steps
// are mid-run; it bounces between its walls for ever.
struct WalkingStage {
  engine::Engine engine;
  WalkingStage() {
    engine::Debug::SetTerminalEnabled(false);
    content::RegisterGameContent(engine);
    engine.LoadSceneNow(engine.BuildIndexOf("TestStage"));
    engine.RunFrame(1.0f / 60);
    engine::FindObjectOfType<game::SceneGamePlayController>()->PlayGame();
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60);
  }
  ~WalkingStage() { engine::Debug::SetTerminalEnabled(true); }
};

void BM_EnginePhysicsStep(benchmark::State& state) {
  WalkingStage stage;
  auto& impl = stage.engine.impl();
  for (auto _ : state) {
    impl.time.fixedAccumulator = engine::Time::kFixedDeltaTime;
    impl.RunFixedSteps();
  }
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_RawBox2DStep(benchmark::State& state) {
  WalkingStage stage;
  b2World& world = stage.engine.impl().active->physics().world();
  for (auto _ : state) world.Step(engine::Time::kFixedDeltaTime, 8, 3);
}
BENCHMARK(BM_RawBox2DStep);

void BM_HeadlessFrame(benchmark::State& state) {
  WalkingStage stage;
  for (auto _ : state) stage.engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
