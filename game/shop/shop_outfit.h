#pragma once
// The outfit shop: a row of one card per outfit of the catalogue, after a watch button. Coins
// buy an outfit on its card's buy button; a tap on a bought outfit's card selects it, and the
// selected outfit is what the runner and the cat wear. When the coins fall short the shop shows
// its alert and shakes the card. The row is built on the shop's first frame and kept until the
// scene is left.
//
// Row layout: child 0 is the watch button, child k + 1 the card of catalogue position k.
// Positions (the place in the catalogue) and outfit indexes (an entry's `index`, which names its
// skin and is saved as the selected outfit) are different numbers: the listeners, the selection
// fields and the saved bought list use positions.

#include <cstdint>
#include <string>

#include "game/progress/shop_outfi_charater_db.h"
#include "game/shop/items_shop.h"
#include "platform/engine.h"

namespace game {

class ShopOutfit : public engine::Component {
 public:
  float itemSpacing = 20;
  // The card row: the scroll view's content, holding one placeholder card in the scene.
  engine::Ref<engine::RectTransform> stageShop;
  ShopOutfiCharaterDB* shopOutfiCharaterDB = nullptr;  // the run's one catalogue
  std::string itemPrefab;                              // the card template's resource path
  // The scroll view around the row; the alert stops it and switches it off while it shows.
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Text> txtAlert;
  engine::Vector2 btnSpacing{20, 0};
  std::string watchBtn;  // the watch button template's resource path
  engine::Rect iconDimensions;
  float itemWidth = 0;
  std::int32_t prevItemSelectedIndex = 0;
  std::int32_t newItemSelectedIndex = 0;
  engine::WaitForSecondsRealtime timer;

  void Start() override;
  void OnDisable() override;

  // The card of catalogue position index (child index + 1 of the row).
  ItemsShop& GetItemUI(std::int32_t index) const;
  void OnItemSelected(std::int32_t index);
  void OnItemPurchased(std::int32_t index);
  void SelectedItem(std::int32_t index);

 private:
  void BuildRow();
  void MarkBoughtOutfits();
  engine::Sequence NotEnoughCoinsAlert();
  engine::Sequence FadeIn(engine::Text& label, float seconds);
  engine::Sequence FadeOut(engine::Text& label, float seconds);
};

}  // namespace game
