#pragma once
// Makes a UI button play "Click" or "Payment" through the effect manager when it is clicked.

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace game {

enum class TypeSoundSFXButton { Click = 0, Payment = 1 };

class ButtonPlaySFXController : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  TypeSoundSFXButton type = TypeSoundSFXButton::Click;

  void Start() override;
};

}  // namespace game
