#pragma once
// Opens the gift box panel at the start of every tenth level, once until a level that is not a
// tenth one is started. Carried by every level scene: the other levels are what make the box
// offer itself again, by clearing the stored "giftbox" flag.

#include "platform/engine.h"

namespace game {

class GifBoxController : public engine::Component {
 public:
  static inline const std::string kGiftBoxKey = "giftbox";
  static constexpr int kGiftEvery = 10;
  static constexpr float kOpenSeconds = 0.5f;  // real time

  // The gift box panel, resting at zero scale until it opens; set in the scene.
  engine::Ref<engine::RectTransform> pnlGifBox;

  void Start() override;
};

}  // namespace game
