#include "content/screens/loading_screen.h"

#include <algorithm>

#include "content/screens/scene_fade.h"
#include "content/setup/sound_managers.h"
#include "content/stage/characters.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_characters.h"
#include "content/ui/ui_kit.h"
#include "game/menus/loading_scene_progress_bar.h"
#include "game/menus/screen_back.h"

namespace content {

using namespace engine;

namespace {

constexpr Color kSky = Color::FromBytes(255, 214, 150);
constexpr Vector2 kBarSize{720, 56};
constexpr float kLoadingCharacterScale = 260;
// The zoom: the runner grows towards the player while it celebrates.
constexpr float kZoomSeconds = 0.9f;
constexpr float kZoomScale = 1.35f;

float EaseOutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}

// Runs on the character itself, so it ends with the screen.
Sequence ZoomIn(SkeletonGraphic& character) {
  Transform& rect = character.transform();
  for (float t = 0; t < kZoomSeconds; co_await NextFrame()) {
    t = std::min(kZoomSeconds, t + Time::deltaTime());
    float scale = 1 + (kZoomScale - 1) * EaseOutCubic(t / kZoomSeconds);
    rect.SetLocalScale({scale, scale, 1});
  }
}

// The panel shown while the bar fills: a label over a rounded track with the filling bar.
GameObject& BuildLoadingPanel(GameObject& canvas, GameObject*& bar) {
  GameObject& panel = ui::MakeElement(canvas, "LoadingPanel", {0.5f, 0.5f}, {0, -360}, {760, 200});
  ui::MakeLabel(panel, "Label", "Loading…", {0.5f, 1}, {0, 0}, {760, 90}, 56);
  Image& track = ui::MakePanel(panel, "Track", {0.5f, 0}, {0, 20}, kBarSize,
                               Color::FromBytes(255, 255, 255, 170));
  track.cornerRadius = kBarSize.y / 2;
  Image& fill = ui::MakePanel(track.gameObject(), "ProgressBar", {0, 0}, {0, 0}, kBarSize,
                              ui::palette::kGreen);
  fill.cornerRadius = kBarSize.y / 2;
  fill.filled = true;
  bar = &fill.gameObject();
  return panel;
}

// The runner, hidden until loading completes; its state machine's "zoom" makes it celebrate.
GameObject& BuildCharacter(GameObject& canvas) {
  SkeletonGraphic& runner =
      ui::MakeCharacter(canvas, "Runner", RunnerSkeleton(), {0, -640}, kLoadingCharacterScale);
  auto& animator = runner.gameObject().AddComponent<Animator>();
  animator.states = {{"idle", 0, ""}, {"zoom", 0, ""}};
  animator.transitions = {{"zoom", "idle", "zoom"}};
  Ref<SkeletonGraphic> graphic = runner.ref<SkeletonGraphic>();
  animator.onStateEntered.AddPersistentListener([graphic](const std::string& state) {
    if (state != "zoom" || !graphic) return;
    graphic->SetAnimation(0, "win1", false);
    graphic->StartCoroutine(ZoomIn(*graphic));
  });
  runner.gameObject().SetActive(false);
  return runner.gameObject();
}

}  // namespace

void BuildLoadingScreen() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5).GetComponent<Camera>()->backgroundColor = kSky;
  GameObject& canvas = ui::MakeCanvas("CanvasLoading");
  ui::MakeTitle(canvas, "Title", "Pawpath", {0.5f, 0.5f}, {0, 420}, {1000, 240}, 160,
                ui::palette::kWhite);
  ui::MakeLabel(canvas, "Tagline", "Lead the runner to the cat", {0.5f, 0.5f}, {0, 260}, {1000, 90},
                54);
  GameObject* bar = nullptr;
  GameObject& panel = BuildLoadingPanel(canvas, bar);
  GameObject& character = BuildCharacter(canvas);

  auto& loading = canvas.AddComponent<game::LoadingSceneProgressBar>();
  loading.skeletonUI = character.ref();
  loading.progressBar = bar->ref();
  loading.loadingScene = panel.ref();
  // Nothing lies behind the first screen, and nothing is open on it to put away.
  canvas.AddComponent<game::ScreenBack>().way = game::ScreenBack::Way::Quit;
  BuildSceneFade();
}

}  // namespace content
