#pragma once
// The runner: walks by itself once Play is pressed, turns at walls, bounces on pads, and raises
// its win and death flags on the goal and on hazards. Its physics step ends with the end-of-run
// branch, which starts the win sequence or the death dispatch once: both are the business of the
// RunEnding component on the runner's object (game/level/run_ending.h).

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/skeleton_animation.h"

namespace game {

class LevelDataBase;
class RunEnding;

class PlayerAnimController : public engine::Component {
 public:
  // Movement and states.
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Animation idle, run, jump;
  std::vector<engine::Animation> win;  // one is chosen per level entry
  std::vector<engine::Animation> die;  // by cause: spike, saw, electric, fall
  std::string currentState;
  std::string currentAnimation;
  float speed = 0;
  float jumpForce = 0;
  engine::Ref<engine::Transform> wallDirection;
  float distance = 0;
  bool isGround = false;
  engine::Ref<engine::Transform> groundCheckPos;
  float radiusGround = 0;
  int whatIsLayer = 0;
  bool isJumping = false;
  bool isWin = false;
  bool isDie = false;
  bool isMoving = false;
  bool moveForward = true;
  engine::Ref<engine::Rigidbody2D> rb;
  bool dieBySpike = false;
  bool dieByElectro = false;
  bool dieBySaw = false;
  bool dieFall = false;

  // Level entry, win and death.
  int coinsGet = 200;
  // The level catalogue: its level count says whether a win unlocks a next level.
  const LevelDataBase* lvData = nullptr;
  int indexCurrentLevel = 0;
  std::vector<engine::Ref<engine::GameObject>> effectFireWork;
  engine::WaitForSeconds timerWin1;
  engine::WaitForSeconds timerWin2;
  engine::WaitForSeconds timerWin3;
  int randStateWin = 0;

  // Plays the animation for a state name ("idle" for any name it does not know) and stores it.
  void SetCharacterSate(const std::string& state);
  // Plays an animation on track 0 unless it is already the current one.
  void SetAnimation(const engine::Animation& animation, bool loop, float timeScale);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Moving();
  void Flip();
  bool ProbeSeesWall();
  void Turn();
  // Counts the steps in a row in which the runner, walking on the ground, gained nothing.
  void NoteHeadway(bool wasJumping);
  void Jumping();
  void EndOfRun();
  RunEnding& Ending();
  void ChangeSkin();
  void HideElementCanvas();

  // The walk's headway. The wall probe looks through pads and sees nothing above or below its
  // reach, so a runner pressed against such a thing (a pad with a ceiling right above it) would
  // walk in place for ever; a walk that gains nothing for a few steps turns it as a wall does.
  std::optional<float> walkedFromX_;
  // The body's box, which each step sets back on the feet: found once, not looked up every step.
  engine::Ref<engine::BoxCollider2D> bodyBox_;
  bool walkedFacingRight_ = true;
  int stalledSteps_ = 0;
};

}  // namespace game
