#pragma once
// A scripted runner with its own animation: from its first frame its body runs towards world +X
// at speedForward, whatever its facing; its ray towards +X turns only the facing; a "Bounce"
// trigger zone plays the jump once, with no lift, and the state before it comes back when the
// jump's animation completes.
//
// As with PlayerAIController, content keeps wallDirection outside the character's own collider
// and that collider out of the ray's layers.

#include <string>

#include "platform/engine.h"
#include "platform/skeleton_animation.h"

namespace game {

class PlayerController : public engine::Component {
 public:
  float speedForward = 0;
  bool moveOn = true;  // facing: true is right (rotation 0), false is left (-180)
  engine::Ref<engine::Transform> wallDirection;
  float distance = 0;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Animation idle, run, jump;
  std::string currentAnimation;
  std::string currentState;
  std::string previousState;
  engine::Ref<engine::Rigidbody2D> rb;

  // "run" loops run, "jump" plays jump once, any other name loops idle; then stores state.
  void SetCharacterSate(const std::string& state);
  // Plays an animation on track 0 unless it is already the current one, and hears its end.
  void SetAnimation(const engine::Animation& animation, bool loop, float timeScale);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Turn();
  void OnAnimationComplete();
};

}  // namespace game
