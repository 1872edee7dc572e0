#pragma once
// The tutorial's close action, for a button wired to Click in the scene.

#include "platform/engine.h"

namespace game {

class TutorialController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Tutorial;  // the panel Click closes

  void Click();
};

}  // namespace game
