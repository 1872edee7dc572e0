#include "game/level/player_controller.h"

namespace game {

using namespace engine;

void PlayerController::SetCharacterSate(const std::string& state) {
  if (state == "run") {
    SetAnimation(run, true, 1);
  } else if (state == "jump") {
    SetAnimation(jump, false, 1);
  } else {
    SetAnimation(idle, true, 1);
  }
  currentState = state;
}

void PlayerController::SetAnimation(const Animation& animation, bool loop, float timeScale) {
  if (animation.name() == currentAnimation) return;
  TrackEntry& entry = skeletonAnimation->SetAnimation(0, animation, loop);
  entry.timeScale = timeScale;
  currentAnimation = std::string(animation.name());
  // The skeleton may live on another object and outlast this component: the callback holds a
  // weak handle, not this.
  entry.SetCompleteCallback([self = ref<PlayerController>()](TrackEntry&) {
    if (PlayerController* controller = self.get()) controller->OnAnimationComplete();
  });
}

void PlayerController::OnAnimationComplete() {
  if (currentState == "jump") SetCharacterSate(previousState);
}

void PlayerController::Start() { rb = RefOf(GetComponent<Rigidbody2D>()); }

void PlayerController::Update() {
  // Towards +X whatever the facing, and with no vertical part, so gravity does not build up
  // between frames.
  rb->SetVelocity({speedForward, 0});
  if (currentState != "jump") SetCharacterSate("run");
  if (Physics2D::Raycast(wallDirection->position().xy(), Vector2::right(), distance)) Turn();
}

void PlayerController::Turn() {
  if (moveOn) {
    transform().SetEulerAngles({0, -180, 0});
    moveOn = false;
  } else {
    transform().SetEulerAngles({0, 0, 0});
    moveOn = true;
  }
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag() != "Bounce") return;
  if (currentState != "jump") previousState = currentState;
  SetCharacterSate("jump");
}

}  // namespace game
