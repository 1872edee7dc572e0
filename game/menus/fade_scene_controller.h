#pragma once
// The full-screen fade: a panel whose alpha rises to cover the screen before a scene change and
// falls to uncover it after. One instance is in charge; it does not survive scene loads, so each
// scene's own fade takes over once the old one has gone.

#include "platform/engine.h"

namespace game {

class FadeSceneController : public engine::Component {
 public:
  static inline engine::Ref<FadeSceneController> instance;

  // The image on this object; only its alpha is driven, its colour is the scene's.
  engine::Ref<engine::Image> pnlFadeScene;

  void Awake() override;
  void Start() override;

  // Timed sequences the caller starts on its own object, so a fade ends with the caller's scene.
  // Both run in real time and sweep their whole range from `elapseTime` on: alpha 0 → 1 (cover)
  // and 1 → 0 (uncover). A fade that has no time left changes nothing.
  engine::Sequence SceneFadeIn(float duaration, float elapseTime);
  engine::Sequence SceneFadeOut(float duaration, float elapseTime);

  // Covering or covered, and not yet uncovering: the screen is being left (a death, the win's
  // dark turn, a change of scene), and nothing opened under the fade would be seen.
  bool darkening() const;

 private:
  engine::Sequence Fade(float from, float to, float duaration, float elapseTime);

  bool covering_ = false;  // the last fade started was a cover
};

// Starts a fade on `owner`'s object; a scene without a fade panel cuts instead.
void StartSceneFade(engine::Component& owner, bool cover, float duaration);

}  // namespace game
