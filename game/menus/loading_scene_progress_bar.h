#pragma once
// The loading screen: fills its bar in 1.8 s, swaps the loading panel for the character, fires
// the character's "zoom" 4.2 s later and, 3 s after that, loads the next scene in build order.

#include "platform/engine.h"

namespace game {

class LoadingSceneProgressBar : public engine::Component {
 public:
  // Shown once loading completes; carries an animator with the trigger "zoom".
  engine::Ref<engine::GameObject> skeletonUI;
  // Carries the image whose fill amount is the bar.
  engine::Ref<engine::GameObject> progressBar;
  // The panel shown while the bar fills.
  engine::Ref<engine::GameObject> loadingScene;

  void Start() override;
  void Update() override;

 private:
  engine::Sequence Fill();
  engine::Sequence Close();

  engine::Ref<engine::Image> bar_;
  bool closing_ = false;
};

}  // namespace game
