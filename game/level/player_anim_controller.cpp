#include "game/level/player_anim_controller.h"

#include <array>
#include <string_view>

#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "game/camera/level_camera_zoom.h"
#include "platform/prefs.h"

namespace game {

using namespace engine;

namespace {

// What the wall probe looks through: hazards, pads, portals and the goal are not walls.
constexpr std::array<std::string_view, 10> kNotWalls = {
    "Spike", "portalBlue", "p2", "portalOrange", "p1", "cat", "top", "Bounce", "Elec", "Saw"};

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
    if (!IsHeldState(currentState)) SetCharacterSate("idle");
    return;
  }
  if (!wasJumping) SetCharacterSate("run");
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

void PlayerAnimController::Flip() {
  RaycastHit2D hit = Physics2D::Raycast(wallDirection->position().xy(), Vector2::up(), distance);
  if (!hit) return;
  const std::string& tag = hit.collider->gameObject().tag();
  for (std::string_view notWall : kNotWalls) {
    if (tag == notWall) return;
  }
  Debug::Log(hit.collider->gameObject().name());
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
    HideElementCanvas();
  } else if (isDie) {
    HideElementCanvas();
    SoundMusicManager::instance->MuteMusic(true);
    DiebyWhat();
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
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  isDie = false;
}

Sequence PlayerAnimController::Win() {
  GameObject* cat = GameObject::FindWithTag("cat");
  if (!cat) throw MissingReferenceError("No active object tagged \"cat\" in the level.");
  ZoomLevelCameraIn();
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
  co_await timerWin3;
  co_await timerWin3;
  co_await timerWin3;
  isWin = false;
}

}  // namespace game
