#include "game/level/player_anim_controller.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "game/audio/sound_music_manager.h"
#include "game/level/run_ending.h"
#include "game/level/user_level_play.h"
#include "game/menus/fade_scene_controller.h"
#include "game/progress/game_data_manager.h"
#include "platform/prefs.h"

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
  bodyBox_ = RefOf(GetComponent<BoxCollider2D>());
  indexCurrentLevel = ActiveLevelNumber();
  // The last level entered: the main menu's Play continues from it (a shipped one).
  if (indexCurrentLevel > 0) PlayerPrefs::SetInt("lvSave", indexCurrentLevel);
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
  bodyBox_->SetOffset({0, 1});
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
    StartCoroutine(Ending().Win(*this));
    ChangeSkin();
    HideElementCanvas();
  } else if (isDie) {
    RunEnding& ending = Ending();
    HideElementCanvas();
    SoundMusicManager::instance->MuteMusic(true);
    ending.DiebyWhat(*this);
    ChangeSkin();
  }
}

RunEnding& PlayerAnimController::Ending() {
  auto* ending = GetComponent<RunEnding>();
  if (!ending) throw MissingReferenceError("The runner has no run ending.");
  return *ending;
}

void PlayerAnimController::HideElementCanvas() {
  GameObject* canvas = GameObject::FindWithTag("cvElement");
  if (!canvas) throw MissingReferenceError("No active object tagged \"cvElement\" in the level.");
  canvas->SetActive(false);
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

}  // namespace game
