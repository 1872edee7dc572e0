// The physics step of the first stage through the engine (runner walking, every component), the
// same Box2D world stepped raw in the same run, and a whole headless frame.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>

#include "content/setup/game_content.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "game/level/player_anim_controller.h"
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

// The contacts the world held after a step, on average: the engine's runner and the raw one walk
// alike when these agree.
void CountContacts(benchmark::State& state, int64_t contacts) {
  state.counters["contacts"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}

void BM_EnginePhysicsStep(benchmark::State& state) {
  WalkingStage stage;
  auto& time = stage.engine.modules().Get<engine::TimeModule>();
  b2World& world = stage.engine.modules().Get<engine::ScenesModule>().active()->physics().world();
  int64_t contacts = 0;
  for (auto _ : state) {
    time.RunFixedStep();
    contacts += world.GetContactCount();
  }
  CountContacts(state, contacts);
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_RawBox2DStep(benchmark::State& state) {
  WalkingStage stage;
  b2World& world = stage.engine.modules().Get<engine::ScenesModule>().active()->physics().world();
  for (auto _ : state) world.Step(engine::Time::kFixedDeltaTime, 8, 3);
}
BENCHMARK(BM_RawBox2DStep);

// The same world stepped raw, with by hand what the runner does each step, on the same route as
// the engine's runner: a step's walk in its facing pushed into the body, the wall probe's point
// test and ray cast ahead of its feet, a turn where the probe sees a wall, a bounce off a pad it
// met. A runner parked on the ground would meet other contacts than the walking one (two steps in
// five touch nothing here), so beside the engine's step this leaves the engine's own overhead.
class RawRunner : public b2ContactListener {
 public:
  RawRunner(b2World& world, const game::PlayerAnimController& runner)
      : speed_(runner.speed),
        jumpSpeed_(runner.jumpForce),
        probe_(engine::PhysicsWorld::ToB2(runner.wallDirection->localPosition().xy())),
        probeLength_(runner.distance),
        facing_(runner.moveForward ? 1.0f : -1.0f) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() == b2_dynamicBody) body_ = b;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) Classify(f);
    }
  }

  void Step(b2World& world) {
    b2Vec2 at = body_->GetPosition() + b2Vec2(facing_ * speed_ * engine::Time::kFixedDeltaTime, 0);
    body_->SetTransform(at, 0);
    body_->SetAwake(true);
    if (ProbeSeesWall(world, at + b2Vec2(facing_ * probe_.x, probe_.y))) facing_ = -facing_;
    if (bounced_) {
      body_->SetLinearVelocity({0, jumpSpeed_});
      bounced_ = false;
    }
    world.Step(engine::Time::kFixedDeltaTime, 8, 3);
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    bool mine = a->GetBody() == body_ || b->GetBody() == body_;
    if (mine && (pads_.contains(a) || pads_.contains(b))) bounced_ = true;
  }

 private:
  // What the runner's probe and contacts read from a fixture's object, looked up once here so that
  // the steps themselves stay raw.
  void Classify(b2Fixture* f) {
    const auto& record = *reinterpret_cast<const engine::ColliderRecord*>(f->GetUserData().pointer);
    const engine::GameObject& object = record.component->gameObject();
    const std::string& tag = object.tag();
    if (tag == "Bounce" && !f->IsSensor()) pads_.insert(f);
    if (object.layer() == engine::Physics2D::kIgnoreRaycastLayer) return;
    seen_.insert(f);
    if (!kNotWalls.contains(tag)) walls_.insert(f);
  }

  bool ProbeSeesWall(b2World& world, b2Vec2 p) {
    struct Inside : b2QueryCallback {
      const std::unordered_set<b2Fixture*>* seen;
      b2Vec2 p;
      b2Fixture* found = nullptr;
      bool ReportFixture(b2Fixture* f) override {
        if (seen->contains(f) && f->TestPoint(p)) found = f;
        return !found;
      }
    } inside;
    inside.seen = &seen_;
    inside.p = p;
    world.QueryAABB(&inside, {p - b2Vec2(0.001f, 0.001f), p + b2Vec2(0.001f, 0.001f)});
    if (inside.found) return walls_.contains(inside.found);
    struct Closest : b2RayCastCallback {
      const std::unordered_set<b2Fixture*>* seen;
      b2Fixture* hit = nullptr;
      float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!seen->contains(f)) return -1;
        hit = f;
        return fraction;
      }
    } ray;
    ray.seen = &seen_;
    world.RayCast(&ray, p, p + b2Vec2(0, probeLength_));
    return ray.hit && walls_.contains(ray.hit);
  }

  static inline const std::unordered_set<std::string> kNotWalls = {
      "Spike", "portalBlue", "p2", "portalOrange", "p1", "cat", "top", "Bounce", "Elec", "Saw"};

  float speed_, jumpSpeed_;
  b2Vec2 probe_;
  float probeLength_;
  float facing_;
  b2Body* body_ = nullptr;
  std::unordered_set<b2Fixture*> seen_, walls_, pads_;
  bool bounced_ = false;
};

void BM_RawBox2DStepWithRunnerWork(benchmark::State& state) {
  WalkingStage stage;
  b2World& world = stage.engine.modules().Get<engine::ScenesModule>().active()->physics().world();
  RawRunner runner(world, *engine::FindObjectOfType<game::PlayerAnimController>());
  b2ContactListener* engineListener = world.GetContactManager().m_contactListener;
  world.SetContactListener(&runner);
  int64_t touching = 0;
  for (auto _ : state) {
    runner.Step(world);
    touching += world.GetContactCount();
  }
  world.SetContactListener(engineListener);
  CountContacts(state, touching);
}
BENCHMARK(BM_RawBox2DStepWithRunnerWork);

void BM_HeadlessFrame(benchmark::State& state) {
  WalkingStage stage;
  for (auto _ : state) stage.engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
