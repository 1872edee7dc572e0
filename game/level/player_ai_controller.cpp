#include "game/level/player_ai_controller.h"

#include "game/level/player_anim_controller.h"

namespace game {

using namespace engine;

void PlayerAIController::Start() { rb = RefOf(GetComponent<Rigidbody2D>()); }

void PlayerAIController::Update() {
  RaycastHit2D hit = Physics2D::Raycast(wallDirection->position().xy(), Vector2::right(), distance);
  if (!hit) return;
  if (hit.collider->gameObject().tag() == "cat") {
    Turn();
  } else if (isMoving) {
    // Only the hit that stops it counts: standing at the post, the ray meets it every frame, and
    // stopping again each time would write the tag sixty times a second and show the win for
    // one frame in every step, over the idle or jump the physics step reports from then on.
    Stop(*hit.collider);
  }
}

void PlayerAIController::Turn() {
  if (moveOn) {
    transform().SetEulerAngles({0, -180, 0});
    moveOn = false;
  } else {
    transform().SetEulerAngles({0, 0, 0});
    moveOn = true;
  }
}

void PlayerAIController::Stop(const Collider2D& hit) {
  Debug::Log(hit.gameObject().tag());
  isMoving = false;
  if (GameObject* goal = GameObject::FindWithTag("cat")) goal->SetActive(false);
  RunnerAnimation().SetCharacterSate("win");
}

void PlayerAIController::FixedUpdate() {
  const char* state = "idle";
  if (isMoving) {
    MoveForward();
    state = "run";
  } else if (isJumping) {
    state = "jump";
  }
  RunnerAnimation().SetCharacterSate(state);
}

void PlayerAIController::MoveForward() {
  // Along its own right axis, which a Y turn of -180 points towards -X.
  transform().Translate(Vector3::right() * speed * Time::deltaTime(), Space::Self);
  isMoving = true;
}

void PlayerAIController::jump() {
  rb->SetVelocity({0, jumpForce});
  isJumping = true;
}

void PlayerAIController::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag() == "Bounce") jump();
}

PlayerAnimController& PlayerAIController::RunnerAnimation() {
  auto* runner = FindObjectOfType<PlayerAnimController>();
  if (!runner) {
    throw MissingReferenceError(
        "A scripted runner has no runner animation (PlayerAnimController) in the scene to drive.");
  }
  return *runner;
}

}  // namespace game
