// A drag of the music slider in the real settings panel, 60 steps of one frame each (a second of
// dragging), with the frames that carry it: as the game does it (the stored volume written once,
// when the drag ends), and with the preference also written on every step of the drag, the way a
// handler that stores on each change would. Their difference is what per-step writes cost a
// drag; the preference file lives in a fresh folder under $TMPDIR (or /tmp), so the figures are
// that disk's.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/setup/game_content.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/prefs.h"

namespace {

constexpr int kSteps = 60;
constexpr float kFrame = 1.0f / 60;

struct OpenSettings {
  std::string folder = engine::Files::MakeTemporaryFolder("pawpath-bench");
  engine::Engine engine;
  engine::Slider* slider = nullptr;
  bool rightwards = true;

  OpenSettings() {
    engine::Debug::SetTerminalEnabled(false);
    engine::Application::SetPersistentDataPath(folder);
    content::RegisterGameContent(engine);
    engine.LoadSceneNow(engine.BuildIndexOf("MainMenu"));
    engine.RunFrame(kFrame);
    engine::GameObject::Find("btnSettings")->GetComponent<engine::Button>()->Click();
    for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
    slider = engine::GameObject::Find("sldMusic")->GetComponent<engine::Slider>();
  }
  ~OpenSettings() {
    engine::Application::SetPersistentDataPath("");
    if (!folder.empty()) std::filesystem::remove_all(folder);
    engine::Debug::SetTerminalEnabled(true);
  }

  engine::Vector2 Along(float fraction) const {
    engine::Rect r = static_cast<engine::RectTransform&>(slider->transform()).screenRect();
    return {r.x + r.width * fraction, r.y + r.height / 2};
  }
  // Across the slider and back in turns, so every step changes the value.
  void Drag() {
    float from = rightwards ? 0.1f : 0.9f, to = rightwards ? 0.9f : 0.1f;
    rightwards = !rightwards;
    engine.PointerDown(Along(from));
    engine.RunFrame(kFrame);
    for (int i = 1; i <= kSteps; ++i) {
      engine.PointerMove(Along(from + (to - from) * i / kSteps));
      engine.RunFrame(kFrame);
    }
    engine.PointerUp(Along(to));
    engine.RunFrame(kFrame);
  }
};

void BM_SliderDrag60Steps(benchmark::State& state) {
  OpenSettings menu;
  if (menu.folder.empty()) return state.SkipWithError("no temporary folder");
  for (auto _ : state) menu.Drag();
}

void BM_SliderDrag60StepsWritingEachStep(benchmark::State& state) {
  OpenSettings menu;
  if (menu.folder.empty()) return state.SkipWithError("no temporary folder");
  menu.slider->onValueChanged.AddListener(
      [](float v) { engine::PlayerPrefs::SetFloat("volMusicEachStep", v); });
  for (auto _ : state) menu.Drag();
}

BENCHMARK(BM_SliderDrag60Steps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderDrag60StepsWritingEachStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
