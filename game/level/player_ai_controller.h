#pragma once
// A scripted runner that drives the scene's runner animation (PlayerAnimController) instead of
// its own: it walks along its own right axis while isMoving, which only the scene sets; turns
// when its ray towards world +X meets the goal character ("cat"); jumps in a "Bounce" trigger
// zone; and when any other ray hit meets it walking, stops for good, switches the goal character
// off and shows the runner's win. From then on each physics step shows the runner's jump if it
// ever bounced, else its idle.
//
// Our ray casts report a collider that holds their start point, and the ray runs towards +X
// whichever way the character faces: content keeps wallDirection outside the character's own
// collider and that collider out of the ray's layers, or the character would stop on itself.

#include "platform/engine.h"

namespace game {

class PlayerAnimController;

class PlayerAIController : public engine::Component {
 public:
  float speed = 0;
  bool moveOn = true;  // facing: true is right (rotation 0), false is left (-180)
  bool isMoving = false;
  engine::Ref<engine::Transform> wallDirection;
  float distance = 0;
  float jumpForce = 150;
  bool isJumping = false;  // set by the first bounce and never cleared
  engine::Ref<engine::Rigidbody2D> rb;

  // Upward speed jumpForce, nothing across.
  void jump();
  // One physics step along its own right axis; raises isMoving.
  void MoveForward();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Turn();
  void Stop(const engine::Collider2D& hit);
  static PlayerAnimController& RunnerAnimation();
};

}  // namespace game
