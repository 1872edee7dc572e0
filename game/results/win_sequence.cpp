#include "game/results/win_sequence.h"

#include <optional>

#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "game/camera/level_camera_zoom.h"
#include "game/level/player_anim_controller.h"
#include "game/level/user_level_play.h"
#include "game/menus/fade_scene_controller.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_data_base.h"
#include "game/results/coins_manager.h"
#include "game/results/vfx_coins_recive.h"
#include "game/results/win_controller.h"
#include "platform/file_commit.h"
#include "platform/tween.h"

namespace game {

using namespace engine;

namespace {

// The coin display's refresh: every coin label shows the new total. The coins are already
// saved, so a stage without the display only goes without the labels.
void RefreshCoinLabels() {
  if (CoinsManager* display = CoinsManager::intance.get()) display->UpdateCoinsUIText();
}

// The coin burst: `amount` coins fly from `from` to the coin bar; it only shows them.
void FlyCoins(Vector3 from, int amount) {
  if (auto* burst = FindObjectOfType<VFXCoinsRecive>()) burst->AnimationCoins(from, amount);
}

// Records the win's coins and the next level together, so no way out of the win screen can
// keep one and drop the other. The coins paid: a level of the player's own pays once at most.
int PayForWin(const PlayerAnimController& runner) {
  if (PlayingUserLevel()) return PayForUserLevelWin(runner.coinsGet) ? runner.coinsGet : 0;
  if (!runner.lvData) throw MissingReferenceError("The runner has no level catalogue.");
  // The coins and the unlock are in two files: a win is saved whole or not at all.
  FileCommit together;
  GameDataManager::AddCoins(runner.coinsGet);
  // Only a level with one after it unlocks anything: a number past the catalogue would save a
  // position the level select cannot show.
  int level = runner.indexCurrentLevel;
  if (level >= 1 && level < runner.lvData->LevelCount()) GameDataManager::AddLevelUnlocked(level);
  return runner.coinsGet;
}

std::string WinTitle() {
  if (const UserLevelPlay* play = PlayingUserLevel()) return "My level " + play->id;
  return "Level " + SceneManager::GetActiveScene().name;
}

constexpr Color kWinBackground{0.5283019f, 0.146529f, 0.5105632f, 1};
constexpr Color kPlayBackground = Color::FromBytes(130, 201, 223);

// Carries the main camera's background from `from` (its own colour when empty) to `to` over
// `duration` seconds of real time, ending on `to` exactly.
Sequence LerpBackground(std::optional<Color> from, Color to, float duration) {
  Camera* camera = Camera::main();
  if (!camera) throw MissingReferenceError("No main camera in the level.");
  Color c0 = from.value_or(camera->backgroundColor);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::unscaledDeltaTime();
    // The last step sets the target itself: c0 + (to - c0) need not round to `to`.
    Color c = elapsed >= duration ? to : Color::Lerp(c0, to, elapsed / duration);
    c.a = 1;
    if (Camera* main = Camera::main()) main->backgroundColor = c;
    co_await NextFrame();
  }
}

// The win's two background tints, on real time: to purple as the win begins, then from black
// back to the sky as the win screen opens.
Sequence LerpColorBackground() { return LerpBackground(std::nullopt, kWinBackground, 1.0f); }

Sequence LerpBackColorNorBackground() {
  Debug::Log("Lerp");
  return LerpBackground(Color{0, 0, 0, 1}, kPlayBackground, 0.5f);
}

}  // namespace

Sequence Win(PlayerAnimController& runner) {
  GameObject* cat = GameObject::FindWithTag("cat");
  if (!cat) throw MissingReferenceError("No active object tagged \"cat\" in the level.");
  GameObject* panel = GameObject::FindWithTag("pnlWin");
  if (!panel) throw MissingReferenceError("No active object tagged \"pnlWin\" in the level.");
  Ref<GameObject> pnlWin = panel->ref();
  ZoomLevelCameraIn();
  runner.StartCoroutine(LerpColorBackground());
  for (Ref<GameObject>& effect : runner.effectFireWork) effect->SetActive(true);
  if (auto* collider = cat->GetComponent<BoxCollider2D>()) collider->SetEnabled(false);
  if (auto* mesh = cat->GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  runner.SetCharacterSate("win");
  SoundMusicManager::instance->MuteMusic(true);
  SoundSFXManager::instance->PlaySFX("Winner");
  SoundSFXManager::instance->PlaySFX("FireWork");
  runner.isMoving = false;
  co_await runner.timerWin1;

  SoundSFXManager::instance->PlaySFX("Win");
  co_await runner.timerWin2;

  const int paid = PayForWin(runner);
  RefreshCoinLabels();
  StartSceneFade(runner, true, 0.5f);
  co_await runner.timerWin3;

  // Under the covered screen, so the panel is whole when the screen clears.
  Tweens::LocalScale(pnlWin->transform(), Vector3::one(), 0.3f)
      .SetEase(Ease::Linear)
      .SetClock(TweenClock::RealTime);
  co_await runner.timerWin3;

  StartSceneFade(runner, false, 0.6f);
  WinController* winScreen = FindObjectOfType<WinController>();
  if (!winScreen) throw MissingReferenceError("No win screen in the level.");
  Text* title = winScreen->levelName->GetComponent<Text>();
  if (!title) throw MissingReferenceError("The win screen's level name has no text label.");
  title->text = WinTitle();
  runner.StartCoroutine(LerpBackColorNorBackground());
  runner.StartCoroutine(winScreen->IncreaseNumCoins(paid));
  winScreen->FireWorkControl(true);
  co_await runner.timerWin3;

  winScreen = FindObjectOfType<WinController>();
  if (!winScreen) throw MissingReferenceError("No win screen in the level.");
  if (paid > 0) FlyCoins(winScreen->txtCoins->transform().position(), winScreen->amountTakeCoins);
  runner.isWin = false;
}

}  // namespace game
