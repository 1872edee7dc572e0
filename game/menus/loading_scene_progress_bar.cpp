/*
 * Runs the loading screen as a timed show: Start empties the bar and starts Fill, Update watches
 * for a full bar, and Close plays the character and moves on. The bar's fill amount is the only
 * signal between Fill and Update.
 */
#include "game/menus/loading_scene_progress_bar.h"

namespace game {

using namespace engine;

namespace {
constexpr float kFillStep = 0.1f;
constexpr float kFillEvery = 0.2f;
constexpr float kShowCharacterFor = 4.2f;
constexpr float kZoomFor = 3.0f;
}  // namespace

void LoadingSceneProgressBar::Start() {
  bar_ = RefOf(progressBar->GetComponent<Image>());
  bar_->SetFillAmount(0);
  StartCoroutine(Fill());
}

Sequence LoadingSceneProgressBar::Fill() {
  // Ten steps of 0.1 add up to a hair over 1 in floats; the fill amount clamps it to exactly 1.
  while (bar_->fillAmount() < 1) {
    bar_->SetFillAmount(bar_->fillAmount() + kFillStep);
    co_await WaitForSeconds(kFillEvery);
  }
}

void LoadingSceneProgressBar::Update() {
  if (closing_ || !bar_ || bar_->fillAmount() != 1) return;
  loadingScene->SetActive(false);
  skeletonUI->SetActive(true);
  // If a parent keeps skeletonUI hidden, closing_ stays false and the swap is tried again next
  // frame; once set, it keeps Close from starting twice.
  if (skeletonUI->activeInHierarchy()) {
    closing_ = true;
    StartCoroutine(Close());
  }
}

Sequence LoadingSceneProgressBar::Close() {
  co_await WaitForSeconds(kShowCharacterFor);
  RefOf(skeletonUI->GetComponent<Animator>())->SetTrigger("zoom");
  co_await WaitForSeconds(kZoomFor);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

}  // namespace game
