#pragma once
// One outfit card of the shop's row: the outfit's name and price, a live preview wearing its
// skin, and the looks of an outfit not bought, bought and selected. The card decides nothing:
// the shop fills it in and tells it what a tap on it does. Its catalogue position lives only in
// the listeners the shop gives it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/curve.h"
#include "platform/engine.h"
#include "platform/skeleton_graphic.h"

namespace game {

// A background look. Our art is drawn shapes, so a look is an image file (or none) and a tint.
struct ItemSprite {
  std::string sprite;
  engine::Color color = engine::Color::white();
};

class ItemsShop : public engine::Component {
 public:
  engine::Ref<engine::Text> nameOutfit;
  engine::Ref<engine::Text> priceItem;
  engine::Ref<engine::Image> bgItem;
  // Element 0 for a card that is not selected, element 1 for the selected card.
  std::vector<ItemSprite> selectedSprite;
  engine::Ref<engine::Image> lockImg;
  engine::Ref<engine::Image> maskImg;
  engine::Ref<engine::Button> btnPurchased;
  engine::Ref<engine::Button> btnItem;
  float duration = 0.5f;  // seconds of the shake
  // Shake strength over the shake's normalised time, in screen pixels.
  engine::AnimationCurve curve;
  engine::Ref<engine::SkeletonGraphic> avatarPreview;
  // The cat beside the runner, dressed alike; a card may do without it.
  engine::Ref<engine::SkeletonGraphic> catPreview;

  void SetPositionItem(engine::Vector2 pos);
  // The previews name every skin by the decimal index, "0" included.
  void SetAvatarItem(std::int32_t index);
  void SetNameOutfit(const std::string& name);
  void SetPriceItem(std::int32_t price);
  void SetItemAsPurchased();
  void OnItemPurchased(std::int32_t indexItem, std::function<void(std::int32_t)> action);
  void OnitemSelected(std::int32_t indexItem, std::function<void(std::int32_t)> action);
  void SelectedItem();
  void DeSelectedItem();
  // Starts the shake and returns at once.
  void AnimSakeItem();

 private:
  engine::Sequence Shake();
  void ShowBackground(std::size_t look);

  std::shared_ptr<int> shakesRunning_ = std::make_shared<int>(0);
  engine::Vector3 shakeHome_;  // where the running shakes put the card back
};

}  // namespace game
