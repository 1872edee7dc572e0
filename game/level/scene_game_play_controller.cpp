/*
 * Turns button presses into level state. Start looks up the runner before it attaches the
 * handlers, because Play sets that runner's moving flag; the runner's own physics step then does
 * the walking. Pause and Resume work through the global time scale, and a reset reloads the active
 * scene.
 */
#include "game/level/scene_game_play_controller.h"

#include "game/level/hint_controller.h"
#include "game/level/tiles_at_play.h"
#include "game/level/user_level_play.h"

namespace game {

using namespace engine;

void SceneGamePlayController::Start() {
  playerAI = RefOf(FindObjectOfType<PlayerAnimController>());
  cvMainGamePlay = RefOf(GetComponent<Canvas>());
  int level = ActiveLevelNumber();
  pnlTutorial = RefOf(GameObject::FindWithTag("pnlTutorial"));
  cvMainGamePlay->renderMode = RenderMode::ScreenSpaceCamera;
  cvMainGamePlay->worldCamera = RefOf(Camera::main());
  ShowDoubleElementButtons(level);
  Wire(btnPlay, [this] { PlayGame(); });
  Wire(btnPause, [] { Time::SetTimeScale(0); });
  Wire(btnResume, [] { Time::SetTimeScale(1); });
  Wire(btnReset, [this] { ResetGame(); });
  Wire(btnRestart, [this] { ResetGame(); });
  // Leaving the level is the scene's own binding on this button; it only needs time running.
  Wire(btnBackGame, [] { Time::SetTimeScale(1); });
}

// Below 11, which includes the 0 of a player's own level, neither button shows; 11 shows only the
// fake one, 12 and up only the real one.
void SceneGamePlayController::ShowDoubleElementButtons(int level) {
  if (level == 11) {
    btnx2ElementFake->gameObject().SetActive(true);
    btnX2Element->gameObject().SetActive(false);
    return;
  }
  btnx2ElementFake->gameObject().SetActive(false);
  btnX2Element->gameObject().SetActive(level > 11);
}

void SceneGamePlayController::Wire(Ref<Button>& button, std::function<void()> action) {
  ListenerToken token = button->onClick.AddListener(std::move(action));
  // The token lets OnDestroy remove just this listener and leave the scene's own bindings alone.
  wired_.push_back({button, token});
}

void SceneGamePlayController::OnDestroy() {
  for (auto& [button, token] : wired_) {
    if (Button* b = button.get()) b->onClick.RemoveListener(token);
  }
  wired_.clear();
}

void SceneGamePlayController::PlayGame() {
  playerAI->isMoving = true;
  btnPlay->interactable = false;
  // A death puts this layout back; with the button disabled, a second press can't overwrite it
  // mid-run.
  if (auto* tiles = FindObjectOfType<TilesAtPlay>()) tiles->TakeAtPlay();
  if (auto* hint = FindObjectOfType<HintController>()) hint->Withdraw();
  if (pnlTutorial) pnlTutorial->SetActive(false);
}

void SceneGamePlayController::StatusGame(bool pause) { Time::SetTimeScale(pause ? 0.0f : 1.0f); }

void SceneGamePlayController::ResetGame() {
  // Pause may have left the scale at 0.
  Time::SetTimeScale(1);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

}  // namespace game
