#include "game/results/win_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/level/user_level_play.h"
#include "game/menus/fade_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/progress/level_data_base.h"
#include "game/results/level_exits.h"
#include "platform/rating.h"

namespace game {

using namespace engine;

namespace {

// Counts the win for the rating prompt, and shows the prompt when its rules allow; the way on
// does not wait for an answer.
void CountWinForRating() {
  RatingPrompt::LogEvent("win");
  if (RatingPrompt::ShouldShow()) RatingPrompt::Show();
}

}  // namespace

void WinController::Start() {
  timerWait2 = WaitForSeconds(0.5f);
  FireWorkControl(false);
  Wire(btnNextScene, &WinController::NextScene);
  Wire(btnRestart, &WinController::ResetGame);
  Wire(btnSelectLevel, [](WinController& self) {
    const UserLevelPlay* play = PlayingUserLevel();
    return self.SelectLevel(play ? play->returnScene : kSelectLevelSceneName);
  });
}

void WinController::Wire(Ref<Button>& button, std::function<Sequence(WinController&)> sequence) {
  ListenerToken token = button->onClick.AddListener([self = ref<WinController>(), sequence] {
    if (self) self->StartCoroutine(sequence(*self));
  });
  wired_.push_back({button, token});
}

void WinController::OnDestroy() {
  for (auto& [button, token] : wired_) {
    if (Button* b = button.get()) b->onClick.RemoveListener(token);
  }
  wired_.clear();
}

void WinController::FireWorkControl(bool statusFirework) {
  for (Ref<GameObject>& effect : firework) effect->SetActive(statusFirework);
}

Sequence WinController::IncreaseNumCoins(std::int32_t coins) {
  constexpr float kDuration = 2;
  float elapsed = 0;
  while (elapsed < kDuration && !countUpStopped_) {
    elapsed += Time::unscaledDeltaTime();
    // In double, so a large amount still lands on itself exactly.
    double t = std::clamp(static_cast<double>(elapsed) / kDuration, 0.0, 1.0);
    long long shown = std::llround(static_cast<double>(coins) * t);
    txtCoins->text = "+ " + std::to_string(shown);
    co_await NextFrame();
  }
}

Sequence WinController::NextScene() {
  // The button stays pressable through the fade; a second press would change the scene again.
  if (goingOn_) co_return;
  goingOn_ = true;
  ResumeTimeAndMusic();
  // The multiplier is not switched on again: the panel shows once a win, and so does its reward
  // (on again, it paid a second time if pressed in the fade).
  FireWorkControl(false);
  // Kept as a name, not a pointer: the choice may change while the fade runs.
  std::optional<std::string> back;
  if (const UserLevelPlay* play = PlayingUserLevel()) back = play->returnScene;
  // A level of the player's own is no win of the game's to rate.
  if (!back) CountWinForRating();
  StartSceneFade(*this, true, 0.5f);
  co_await timerWait2;
  StartSceneFade(*this, false, 0.5f);
  if (back) {
    SceneManager::LoadScene(*back);
    co_return;
  }
  if (!lv) throw MissingReferenceError("The win screen has no level catalogue.");
  SceneInfo active = SceneManager::GetActiveScene();
  if (active.name == std::to_string(lv->LevelCount())) {
    SceneManager::LoadScene(kClosingSceneName);
    co_return;
  }
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(active.buildIndex + 1);
  if (!load) {
    // The level stays; Next may be tried again.
    goingOn_ = false;
    co_return;
  }
  co_await WaitForLoad(load);
}

Sequence WinController::ResetGame() {
  ResumeTimeAndMusic();
  FireWorkControl(false);
  return ReloadLevelBehindFade(*this, timerWait2);
}

Sequence WinController::SelectLevel(std::string nameScene) {
  ResumeTimeAndMusic();
  FireWorkControl(false);
  return LoadSceneInBackground(std::move(nameScene));
}

}  // namespace game
