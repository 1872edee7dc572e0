#include "game/level/player_anim_controller.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "game/camera/level_camera_zoom.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_data_base.h"
#include "game/results/coins_manager.h"
#include "game/results/level_exits.h"
#include "game/results/vfx_coins_recive.h"
#include "game/results/win_controller.h"
#include "platform/file_commit.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace game {

using namespace engine;

namespace {

// What the wall probe looks through: hazards, pads, portals and the goal are not walls.
constexpr std::array<std::string_view, 10> kNotWalls = {
    "Spike", "portalBlue", "p2", "portalOrange", "p1", "cat", "top", "Bounce", "Elec", "Saw"};

// Steps in a row without headway on the ground before the runner turns. A pad it walks into
// holds it back for a step before it bounces; only a runner still held after that is pressed.
constexpr int kStalledStepsToTurn = 3;

bool IsHeldState(const std::string& state) {
  return state == "jump" || state == "win" || state == "dieSpike" || state == "dieSaw" ||
         state == "dieElec";
}

// The coin display's refresh: every coin label shows the new total. The coins are already
// saved, so a stage without the display only goes without the labels.
void RefreshCoinLabels() {
  if (CoinsManager* display = CoinsManager::intance.get()) display->UpdateCoinsUIText();
}

// The coin burst: `amount` coins fly from `from` to the coin bar; it only shows them.
void FlyCoins(Vector3 from, int amount) {
  if (auto* burst = FindObjectOfType<VFXCoinsRecive>()) burst->AnimationCoins(from, amount);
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

}  // namespace

// ---- States and animations ----

void PlayerAnimController::SetCharacterSate(const std::string& state) {
  if (state == "run") {
    SetAnimation(run, true, 1);
  } else if (state == "jump") {
    SetAnimation(jump, false, 1);
  } else if (state == "win") {
    SetAnimation(win[CheckIndex(randStateWin, win.size())], false, 1);
  } else if (state == "dieSpike") {
    SetAnimation(die[CheckIndex(0, die.size())], false, 1);
  } else if (state == "dieSaw") {
    SetAnimation(die[CheckIndex(1, die.size())], false, 1);
  } else if (state == "dieElec") {
    SetAnimation(die[CheckIndex(2, die.size())], false, 1);
  } else if (state == "dieFall") {
    SetAnimation(die[CheckIndex(3, die.size())], false, 1);
  } else {
    SetAnimation(idle, true, 1);
  }
  currentState = state;
}

void PlayerAnimController::SetAnimation(const Animation& animation, bool loop, float timeScale) {
  if (animation.name() == currentAnimation) return;
  TrackEntry& entry = skeletonAnimation->SetAnimation(0, animation, loop);
  entry.timeScale = timeScale;
  currentAnimation = std::string(animation.name());
}

// ---- Level entry ----

void PlayerAnimController::Start() {
  timerWin1 = WaitForSeconds(1.5f);
  timerWin2 = WaitForSeconds(1.4f);
  timerWin3 = WaitForSeconds(0.5f);
  randStateWin = Random::Range(0, static_cast<int>(win.size()));
  SoundMusicManager::instance->MuteMusic(false);
  StartSceneFade(*this, false, 0.5f);
  currentState = "idle";
  SetCharacterSate("idle");
  rb = RefOf(GetComponent<Rigidbody2D>());
  indexCurrentLevel = ParseInt(SceneManager::GetActiveScene().name);
  // The last level entered: the main menu's Play continues from it.
  PlayerPrefs::SetInt("lvSave", indexCurrentLevel);
}

// ---- Every frame and every physics step ----

void PlayerAnimController::Update() {
  isGround = Physics2D::OverlapCircle(groundCheckPos->position().xy(), radiusGround, whatIsLayer) !=
             nullptr;
}

void PlayerAnimController::FixedUpdate() {
  bool wasJumping = currentState == "jump";
  if (!isMoving) {
    walkedFromX_.reset();
    stalledSteps_ = 0;
    if (!IsHeldState(currentState)) SetCharacterSate("idle");
    return;
  }
  if (!wasJumping) SetCharacterSate("run");
  NoteHeadway(wasJumping);
  Moving();
  Flip();
  if (isJumping) {
    Jumping();
    isJumping = false;
  } else if (isGround) {
    SetCharacterSate("run");
  }
  EndOfRun();
}

void PlayerAnimController::Moving() {
  GetComponent<BoxCollider2D>()->SetOffset({0, 1});
  // Along the runner's own right axis, which a Y turn of -180 points towards -X.
  transform().Translate(Vector3::right() * speed * Time::fixedDeltaTime(), Space::Self);
  isMoving = true;
}

void PlayerAnimController::NoteHeadway(bool wasJumping) {
  float x = transform().position().x;
  bool stalled = false;
  // Only a walk on the ground in one direction says anything: in the air a pad's side or a wall
  // face may hold the runner back while it rises or falls past it.
  if (walkedFromX_ && walkedFacingRight_ == moveForward && isGround && !wasJumping) {
    float headway = (x - *walkedFromX_) * (moveForward ? 1.0f : -1.0f);
    stalled = headway < speed * Time::fixedDeltaTime() / 2;
  }
  stalledSteps_ = stalled ? stalledSteps_ + 1 : 0;
  walkedFromX_ = x;
  walkedFacingRight_ = moveForward;
}

void PlayerAnimController::Flip() {
  if (ProbeSeesWall() || stalledSteps_ >= kStalledStepsToTurn) Turn();
}

bool PlayerAnimController::ProbeSeesWall() {
  RaycastHit2D hit = Physics2D::Raycast(wallDirection->position().xy(), Vector2::up(), distance);
  if (!hit) return false;
  const std::string& tag = hit.collider->gameObject().tag();
  for (std::string_view notWall : kNotWalls) {
    if (tag == notWall) return false;
  }
  Debug::Log(hit.collider->gameObject().name());
  return true;
}

void PlayerAnimController::Turn() {
  if (moveForward) {
    transform().SetEulerAngles({0, -180, 0});
    moveForward = false;
  } else {
    transform().SetEulerAngles({0, 0, 0});
    moveForward = true;
  }
}

void PlayerAnimController::Jumping() {
  rb->SetVelocity({0, jumpForce});
  SetCharacterSate("jump");
}

// ---- Contacts: they raise flags; the physics step acts on them ----

void PlayerAnimController::OnTriggerEnter2D(Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Spike") {
    dieBySpike = true;
    isDie = true;
  } else if (tag == "Elec") {
    dieByElectro = true;
    isDie = true;
  } else if (tag == "Respawn") {
    dieFall = true;
    isDie = true;
  }
}

void PlayerAnimController::OnCollisionEnter2D(const Collision2D& collision) {
  const std::string& tag = collision.gameObject->tag();
  if (tag == "Bounce") {
    isJumping = true;
  } else if (tag == "cat") {
    isWin = true;
  } else if (tag == "Saw") {
    dieBySaw = true;
    isDie = true;
  }
}

// ---- End of the run ----

void PlayerAnimController::EndOfRun() {
  if (isWin) {
    StartCoroutine(Win());
    ChangeSkin();
    HideElementCanvas();
  } else if (isDie) {
    HideElementCanvas();
    SoundMusicManager::instance->MuteMusic(true);
    DiebyWhat();
    ChangeSkin();
  }
}

void PlayerAnimController::HideElementCanvas() {
  GameObject* canvas = GameObject::FindWithTag("cvElement");
  if (!canvas) throw MissingReferenceError("No active object tagged \"cvElement\" in the level.");
  canvas->SetActive(false);
}

void PlayerAnimController::DiebyWhat() {
  struct Cause {
    bool PlayerAnimController::*flag;
    const char* state;
    bool zoomIn;
    const char* sound;
    float wait;
  };
  static constexpr std::array<Cause, 4> kCauses = {{
      {&PlayerAnimController::dieBySpike, "dieSpike", true, "DieBySpike", 2.2f},
      {&PlayerAnimController::dieByElectro, "dieElec", true, "DieByElectric", 2.5f},
      {&PlayerAnimController::dieBySaw, "dieSaw", true, "DieBySaw", 2.2f},
      {&PlayerAnimController::dieFall, "dieFall", false, "DieByFall", 3.0f},
  }};
  for (const Cause& cause : kCauses) {
    if (!(this->*cause.flag)) continue;
    SetCharacterSate(cause.state);
    if (cause.zoomIn) ZoomLevelCameraIn();
    SoundSFXManager::instance->PlaySFX(cause.sound);
    StartCoroutine(Die(cause.wait));
    return;
  }
}

Sequence PlayerAnimController::Die(float time1) {
  isMoving = false;
  co_await WaitForSeconds(time1);
  StartSceneFade(*this, true, 0.5f);
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  isDie = false;
}

// At 0, 1.5, 2.9, 3.4, 3.9 and 4.4 s of game time from the goal contact.
Sequence PlayerAnimController::Win() {
  GameObject* cat = GameObject::FindWithTag("cat");
  if (!cat) throw MissingReferenceError("No active object tagged \"cat\" in the level.");
  GameObject* panel = GameObject::FindWithTag("pnlWin");
  if (!panel) throw MissingReferenceError("No active object tagged \"pnlWin\" in the level.");
  Ref<GameObject> pnlWin = panel->ref();
  ZoomLevelCameraIn();
  StartCoroutine(LerpColorBackground());
  for (Ref<GameObject>& effect : effectFireWork) effect->SetActive(true);
  if (auto* collider = cat->GetComponent<BoxCollider2D>()) collider->SetEnabled(false);
  if (auto* mesh = cat->GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  SetCharacterSate("win");
  SoundMusicManager::instance->MuteMusic(true);
  SoundSFXManager::instance->PlaySFX("Winner");
  SoundSFXManager::instance->PlaySFX("FireWork");
  isMoving = false;
  co_await timerWin1;

  SoundSFXManager::instance->PlaySFX("Win");
  co_await timerWin2;

  PayForWin();
  RefreshCoinLabels();
  StartSceneFade(*this, true, 0.5f);
  co_await timerWin3;

  // Under the covered screen, so the panel is whole when the screen clears.
  Tweens::LocalScale(pnlWin->transform(), Vector3::one(), 0.3f)
      .SetEase(Ease::Linear)
      .SetClock(TweenClock::RealTime);
  co_await timerWin3;

  StartSceneFade(*this, false, 0.6f);
  WinController* winScreen = FindObjectOfType<WinController>();
  if (!winScreen) throw MissingReferenceError("No win screen in the level.");
  Text* title = winScreen->levelName->GetComponent<Text>();
  if (!title) throw MissingReferenceError("The win screen's level name has no text label.");
  title->text = "Level " + SceneManager::GetActiveScene().name;
  StartCoroutine(LerpBackColorNorBackground());
  StartCoroutine(winScreen->IncreaseNumCoins(coinsGet));
  winScreen->FireWorkControl(true);
  co_await timerWin3;

  winScreen = FindObjectOfType<WinController>();
  if (!winScreen) throw MissingReferenceError("No win screen in the level.");
  FlyCoins(winScreen->txtCoins->transform().position(), winScreen->amountTakeCoins);
  isWin = false;
}

void PlayerAnimController::PayForWin() {
  if (!lvData) throw MissingReferenceError("The runner has no level catalogue.");
  // The coins and the unlock are in two files: a win is saved whole or not at all.
  FileCommit together;
  GameDataManager::AddCoins(coinsGet);
  // Only a level with one after it unlocks anything: a number past the catalogue would save a
  // position the level select cannot show.
  if (indexCurrentLevel >= 1 && indexCurrentLevel < lvData->LevelCount()) {
    GameDataManager::AddLevelUnlocked(indexCurrentLevel);
  }
}

void PlayerAnimController::ChangeSkin() {
  std::int32_t index = GameDataManager::GetSelectedCharIndex();
  std::string skin = index == 0 ? "Basic" : std::to_string(index);
  // A selected outfit this skeleton has no skin for (a save from another version) keeps the
  // runner in what it wears rather than stopping the end of the run.
  if (!skeletonAnimation->skeletonData || !skeletonAnimation->skeletonData->FindSkin(skin)) {
    Debug::LogWarning("The runner has no skin \"" + skin + "\"; it keeps its own.");
    return;
  }
  if (index == 0) {
    skeletonAnimation->SetSkin(skin);
    return;
  }
  // Once for each outfit bought: with none bought, the selection is not worn.
  for (size_t i = 0; i < GameDataManager::GetAllPurchasedCharacter().Items().size(); ++i) {
    skeletonAnimation->SetSkin(skin);
  }
}

Sequence PlayerAnimController::LerpColorBackground() {
  return LerpBackground(std::nullopt, kWinBackground, 1.0f);
}

Sequence PlayerAnimController::LerpBackColorNorBackground() {
  Debug::Log("Lerp");
  return LerpBackground(Color{0, 0, 0, 1}, kPlayBackground, 0.5f);
}

}  // namespace game
