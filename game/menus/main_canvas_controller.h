#pragma once
// A scene change for buttons wired in the scene with a scene name: unpauses, waits a tenth of a
// second so the click is heard and seen, then loads the scene.

#include <string>

#include "platform/engine.h"

namespace game {

class MainCanvasController : public engine::Component {
 public:
  void LoadNameScene(const std::string& nameScene);

 private:
  engine::Sequence LoadAfterClick(std::string nameScene);
};

}  // namespace game
