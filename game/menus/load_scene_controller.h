#pragma once
// A button that changes the scene: it loads `nameScene` asynchronously, with the game unpaused
// and the music heard again.

#include <string>

#include "platform/engine.h"

namespace game {

class LoadSceneController : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  std::string nameScene;

  void Start() override;

 private:
  engine::Sequence LoadScene();
};

}  // namespace game
