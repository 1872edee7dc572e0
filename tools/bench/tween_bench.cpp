// One frame with 1,000 live tweens: world positions, scales, UI anchored positions and canvas
// group fades, a quarter each, looping for ever so that every frame is a mid-tween frame. Beside
// it, the same scene's frame with no tweens, and the tween phase alone.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/tween/tween_runner.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;

struct TweenScene {
  engine::Engine engine;
  explicit TweenScene(bool withTweens) {
    engine::Debug::SetTerminalEnabled(false);
    engine.RegisterScene("Bench", [] {
      engine::GameObject& canvas = engine::GameObject::Create("Canvas");
      canvas.AddComponent<engine::Canvas>();
      for (int i = 0; i < kTweens / 2; ++i) {
        engine::GameObject::Create("Sprite" + std::to_string(i));
        auto& panel =
            engine::GameObject::CreateWith<engine::RectTransform>("Panel" + std::to_string(i));
        panel.transform().SetParent(&canvas.transform(), false);
        panel.AddComponent<engine::CanvasGroup>();
      }
    });
    engine.LoadSceneNow(0);
    if (withTweens) StartTweens();
    // Past the first frames, so every tween has started and reads mid-play.
    for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  }
  ~TweenScene() { engine::Debug::SetTerminalEnabled(true); }

  static void StartTweens() {
    using engine::Tweens;
    for (int i = 0; i < kTweens / 2; ++i) {
      auto& sprite = engine::GameObject::Find("Sprite" + std::to_string(i))->transform();
      auto* panel = engine::GameObject::Find("Panel" + std::to_string(i));
      auto& rect = static_cast<engine::RectTransform&>(panel->transform());
      auto loop = [](engine::Tween t) { t.SetLoops(-1, engine::LoopType::Yoyo); };
      if (i % 2 == 0) {
        loop(Tweens::LocalMove(sprite, {5, 3, 0}, 1.5f).SetEase(engine::Ease::InOutSine));
        loop(Tweens::AnchorPos(rect, {200, -300}, 0.8f));
      } else {
        loop(Tweens::LocalScale(sprite, 2, 1.2f).SetEase(engine::Ease::OutBack));
        loop(Tweens::Fade(*panel->GetComponent<engine::CanvasGroup>(), 0, 0.6f)
                 .SetClock(engine::TweenClock::RealTime));
      }
    }
  }
};

void BM_FrameWith1000Tweens(benchmark::State& state) {
  TweenScene scene(true);
  if (engine::Tweens::ActiveCount() != kTweens) state.SkipWithError("tweens did not start");
  for (auto _ : state) scene.engine.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheSameSceneWithoutTweens(benchmark::State& state) {
  TweenScene scene(false);
  for (auto _ : state) scene.engine.RunFrame(kFrame);
}
BENCHMARK(BM_FrameOfTheSameSceneWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenPhaseWith1000Tweens(benchmark::State& state) {
  TweenScene scene(true);
  engine::TweenRunner& runner = engine::TweenRunner::Attached();
  for (auto _ : state) runner.Step();
}
BENCHMARK(BM_TweenPhaseWith1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
