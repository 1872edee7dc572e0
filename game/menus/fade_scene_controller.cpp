/*
 * Sweeps the alpha of one image frame by frame in a sequence that the caller's object runs. The
 * two public fades record their direction in covering_ and share Fade for the sweep; darkening
 * reads that direction together with the alpha on the panel.
 */
#include "game/menus/fade_scene_controller.h"

namespace game {

using namespace engine;

void FadeSceneController::Awake() { ClaimFirstInstance(instance, *this); }

void FadeSceneController::Start() {
  pnlFadeScene = RefOf(GetComponent<Image>());
  if (!pnlFadeScene) Debug::Log(" # null");
}

Sequence FadeSceneController::SceneFadeIn(float duaration, float elapseTime) {
  // Set during the call itself, before the returned sequence takes its first step.
  covering_ = true;
  return Fade(0, 1, duaration, elapseTime);
}

Sequence FadeSceneController::SceneFadeOut(float duaration, float elapseTime) {
  covering_ = false;
  return Fade(1, 0, duaration, elapseTime);
}

bool FadeSceneController::darkening() const {
  // A cover just asked for over a clear panel does not count until a step has raised the alpha
  // above zero.
  return covering_ && pnlFadeScene && pnlFadeScene->color.a > 0;
}

Sequence FadeSceneController::Fade(float from, float to, float duaration, float elapseTime) {
  float elapsed = elapseTime;
  while (elapsed < duaration) {
    // Time is added before drawing: with a duration of 0.5 and frames of 0.1, a cover started at 0
    // shows alpha 0.2 on its first step.
    elapsed += Time::unscaledDeltaTime();
    Color color = pnlFadeScene->color;
    // Lerp clamps, so the last step lands on the end value exactly. A negative start with no
    // duration would divide zero by zero.
    float t = duaration > 0 ? elapsed / duaration : 1.0f;
    color.a = mathf::Lerp(from, to, t);
    pnlFadeScene->color = color;
    co_await NextFrame();
  }
}

void StartSceneFade(Component& owner, bool cover, float duaration) {
  FadeSceneController* fade = FadeSceneController::instance.get();
  if (!fade) return;
  owner.StartCoroutine(cover ? fade->SceneFadeIn(duaration, 0) : fade->SceneFadeOut(duaration, 0));
}

}  // namespace game
