#include "game/shop/shop_outfit.h"

#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/shop/coin_display_refresh.h"
#include "game/shop/shop_scroll.h"
#include "platform/file_commit.h"

namespace game {

using namespace engine;

namespace {

constexpr float kAlertFadeIn = 0.5f;
constexpr float kAlertFadeOut = 1.0f;

void SetAlpha(Text& label, float alpha) { label.color.a = alpha; }

// While the alert shows, the row can be neither flung nor dragged. The scroll view is given back
// however the alert ends: run out, or cut short because the screen closed under it, which would
// otherwise leave the row frozen for good.
class AlertHold {
 public:
  explicit AlertHold(Ref<ScrollRect> scroll) : scroll_(std::move(scroll)) {
    shop_scroll::Freeze(scroll_);
  }
  ~AlertHold() {
    if (!released_) shop_scroll::Thaw(scroll_);
  }
  AlertHold(const AlertHold&) = delete;
  AlertHold& operator=(const AlertHold&) = delete;

  void Release() {
    shop_scroll::Thaw(scroll_);
    released_ = true;
  }

 private:
  Ref<ScrollRect> scroll_;
  bool released_ = false;
};

}  // namespace

void ShopOutfit::Start() {
  timer = WaitForSecondsRealtime(0.6f);
  prevItemSelectedIndex = 0;
  newItemSelectedIndex = 0;
  BuildRow();
  Debug::Log("<color=red> ------------Cat outfit Item " +
             std::to_string(GameDataManager::GetSelectedCharIndex()) + "</color>");
  // Every card is a copy of the template, so the first one carries the template's rectangle.
  // It sizes the cells of the row's grid layout, which places the watch button and the cards
  // from now on; with no card to measure, the watch button keeps the place it was made with.
  if (stageShop->childCount() > 1) {
    iconDimensions = dynamic_cast<RectTransform&>(stageShop->GetChild(1)).rect();
    auto& grid = stageShop->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {iconDimensions.width, iconDimensions.height};
    grid.childAlignment = ChildAlignment::MiddleCenter;
    grid.spacing = btnSpacing;
  }
}

void ShopOutfit::OnDisable() {
  // A fade cut short by the screen closing would leave the message half shown when it opens again.
  if (Text* label = txtAlert.get()) SetAlpha(*label, 0);
}

ItemsShop& ShopOutfit::GetItemUI(std::int32_t index) const {
  Transform& card = stageShop->GetChild(index + 1);
  ItemsShop* item = card.GetComponent<ItemsShop>();
  if (!item) throw EngineError("The shop's row child " + card.gameObject().name() + " is no card.");
  return *item;
}

void ShopOutfit::MarkBoughtOutfits() {
  const nrbf::Int32List& bought = GameDataManager::GetAllPurchasedCharacter();
  const std::int32_t count = shopOutfiCharaterDB->CharactersCount();
  for (std::int32_t k = 0; k < bought.Size(); ++k) {
    const std::int32_t position = GameDataManager::GetPurchasedCharacter(k);
    // One bad number in the save must not cost the player every other card; the file is left
    // as it is, so nothing they earned is thrown away.
    if (position < 0 || position >= count) {
      Debug::LogWarning("[ShopOutfit] Skipped the saved bought outfit at position " +
                        std::to_string(position) + ": the outfit catalogue has " +
                        std::to_string(count) + " outfits.");
      continue;
    }
    shopOutfiCharaterDB->PurchaseCharacter(position);
  }
}

void ShopOutfit::BuildRow() {
  MarkBoughtOutfits();
  RectTransform& row = *stageShop;
  Transform& placeholder = row.GetChild(0);
  itemWidth = dynamic_cast<RectTransform&>(placeholder).sizeDelta.x;
  Destroy(placeholder.gameObject());
  while (row.childCount() > 0) row.GetChild(0).SetParent(nullptr);

  // The watch button goes first among the row's children; made first, it needs no moving.
  Resources::Instantiate(watchBtn).transform().SetParent(&row, false);
  const std::int32_t length = shopOutfiCharaterDB->CharactersCount();
  for (std::int32_t k = 0; k < length; ++k) {
    const Character entry = shopOutfiCharaterDB->GetCharacter(k);
    GameObject& card = Resources::Instantiate(itemPrefab);
    card.transform().SetParent(&row, false);
    ItemsShop* item = card.GetComponent<ItemsShop>();
    if (!item) throw EngineError("The card template " + itemPrefab + " carries no ItemsShop.");
    item->SetPositionItem({static_cast<float>(k) * (itemWidth + itemSpacing), 0});
    card.SetName(std::to_string(entry.index));
    item->SetAvatarItem(entry.index);
    item->SetNameOutfit(entry.name);
    item->SetPriceItem(entry.price);
    if (entry.isPurchased) {
      item->SetItemAsPurchased();
      item->OnitemSelected(k, [this](std::int32_t i) { OnItemSelected(i); });
    } else {
      item->OnItemPurchased(k, [this](std::int32_t i) { OnItemPurchased(i); });
    }
  }
  // One cell for each card and one for the watch button: a row only as wide as the cards would
  // leave its last card past the end, where no scrolling reaches it.
  const float cells = static_cast<float>(length + 1);
  row.sizeDelta = {itemSpacing + (itemWidth + itemSpacing) * cells, 0};
}

void ShopOutfit::SelectedItem(std::int32_t index) {
  prevItemSelectedIndex = newItemSelectedIndex;
  newItemSelectedIndex = index;
  GetItemUI(prevItemSelectedIndex).DeSelectedItem();
  GetItemUI(newItemSelectedIndex).SelectedItem();
}

void ShopOutfit::OnItemSelected(std::int32_t index) {
  SelectedItem(index);
  const Character entry = shopOutfiCharaterDB->GetCharacter(index);
  GameDataManager::SetSelectCharOutfit(entry, shopOutfiCharaterDB->GetIndexChar(index));
  Debug::Log("<color=blue> ------------Cat outfit Item " +
             std::to_string(GameDataManager::GetSelectedCharIndex()) + "</color>");
}

void ShopOutfit::OnItemPurchased(std::int32_t index) {
  const Character entry = shopOutfiCharaterDB->GetCharacter(index);
  ItemsShop& item = GetItemUI(index);
  Debug::Log(" Purchased " + std::to_string(index) + entry.name);
  if (!GameDataManager::CanSpendCoins(entry.price)) {
    SoundSFXManager::instance->PlaySFX("Vibe");
    StartCoroutine(NotEnoughCoinsAlert());
    item.AnimSakeItem();
    return;
  }
  shopOutfiCharaterDB->PurchaseCharacter(index);
  {
    // The outfit and its price are in two files: the purchase is saved whole or not at all.
    FileCommit together;
    GameDataManager::AddPurchasedCharacter(index);
    GameDataManager::SpendCoins(entry.price);
  }
  SoundSFXManager::instance->PlaySFX("Payment");
  RefreshCoinDisplay();
  item.SetItemAsPurchased();
  item.OnitemSelected(index, [this](std::int32_t i) { OnItemSelected(i); });
}

Sequence ShopOutfit::NotEnoughCoinsAlert() {
  StartCoroutine(FadeIn(*txtAlert, kAlertFadeIn));
  AlertHold hold(scrollRect);
  co_await timer;
  hold.Release();
  StartCoroutine(FadeOut(*txtAlert, kAlertFadeOut));
}

Sequence ShopOutfit::FadeIn(Text& label, float seconds) {
  Ref<Text> shown = label.ref<Text>();
  SetAlpha(label, 0);
  while (shown && shown->color.a < 1) {
    SetAlpha(*shown, shown->color.a + Time::unscaledDeltaTime() / seconds);
    co_await NextFrame();
  }
}

Sequence ShopOutfit::FadeOut(Text& label, float seconds) {
  Ref<Text> shown = label.ref<Text>();
  SetAlpha(label, 1);
  while (shown && shown->color.a > 0) {
    SetAlpha(*shown, shown->color.a - Time::unscaledDeltaTime() / seconds);
    co_await NextFrame();
  }
}

}  // namespace game
