// The physics step of the first stage through the engine (runner walking, every component), the
// same Box2D world stepped raw in the same run, and a whole headless frame.

#include <benchmark/benchmark.h>

#include "content/setup/game_content.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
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
  auto& time = stage.engine.modules().Get<engine::TimeModule>();
  for (auto _ : state) time.RunFixedStep();
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_RawBox2DStep(benchmark::State& state) {
  WalkingStage stage;
  b2World& world = stage.engine.modules().Get<engine::ScenesModule>().active()->physics().world();
  for (auto _ : state) world.Step(engine::Time::kFixedDeltaTime, 8, 3);
}
BENCHMARK(BM_RawBox2DStep);

// The same world stepped raw, with by hand what the runner asks of it each step: its move pushed
// into the body, the wall probe's point test and ray cast. Beside the engine's step this leaves
// the engine's own overhead.
void BM_RawBox2DStepWithRunnerWork(benchmark::State& state) {
  WalkingStage stage;
  b2World& world = stage.engine.modules().Get<engine::ScenesModule>().active()->physics().world();
  b2Body* runner = nullptr;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody) runner = b;
  }
  struct Closest : b2RayCastCallback {
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override { return f; }
  } ray;
  struct Any : b2QueryCallback {
    b2Vec2 p;
    bool ReportFixture(b2Fixture* f) override { return !f->TestPoint(p); }
  } point;
  float step = 0.04f;
  for (auto _ : state) {
    step = -step;  // back and forth, so it stays on the stage
    b2Vec2 at = runner->GetPosition() + b2Vec2(step, 0);
    runner->SetTransform(at, 0);
    runner->SetAwake(true);
    point.p = at + b2Vec2(0.6f, 0.1f);
    b2AABB box{point.p - b2Vec2(0.001f, 0.001f), point.p + b2Vec2(0.001f, 0.001f)};
    world.QueryAABB(&point, box);
    world.RayCast(&ray, point.p, point.p + b2Vec2(0, 1));
    world.Step(engine::Time::kFixedDeltaTime, 8, 3);
  }
}
BENCHMARK(BM_RawBox2DStepWithRunnerWork);

void BM_HeadlessFrame(benchmark::State& state) {
  WalkingStage stage;
  for (auto _ : state) stage.engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
