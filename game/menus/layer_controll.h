#pragma once
// Makes the UI layer on its object one that lives for the whole run (the coin bar's, say) and
// draws it on the "UI" sorting layer, over the layers of the scenes that come and go.

#include "platform/engine.h"

namespace game {

class LayerControll : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
