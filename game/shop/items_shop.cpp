#include "game/shop/items_shop.h"

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

namespace {

// Puts the card back home however a shake ends: run out, or cut short because the screen closed
// under it. A card left out of place would stay so for good.
class ShakeRestore {
 public:
  ShakeRestore(Transform& card, Vector3 home) : card_(card.ref<Transform>()), home_(home) {}
  ~ShakeRestore() {
    if (Transform* card = card_.get()) card->SetPosition(home_);
  }
  ShakeRestore(const ShakeRestore&) = delete;
  ShakeRestore& operator=(const ShakeRestore&) = delete;

 private:
  Ref<Transform> card_;
  Vector3 home_;
};

// Counts a shake while it runs. The count is shared, as a shake may end just after its card.
class ShakeCounted {
 public:
  explicit ShakeCounted(std::shared_ptr<int> running) : running_(std::move(running)) {
    ++*running_;
  }
  ~ShakeCounted() { --*running_; }
  ShakeCounted(const ShakeCounted&) = delete;
  ShakeCounted& operator=(const ShakeCounted&) = delete;

 private:
  std::shared_ptr<int> running_;
};

}  // namespace

void ItemsShop::SetPositionItem(Vector2 pos) {
  auto& rect = dynamic_cast<RectTransform&>(transform());
  rect.anchoredPosition = rect.anchoredPosition + pos;
}

void ItemsShop::SetAvatarItem(std::int32_t index) {
  const std::string skin = std::to_string(index);
  avatarPreview->SetSkin(skin);
  if (SkeletonGraphic* cat = catPreview.get()) cat->SetSkin(skin);
}

void ItemsShop::SetNameOutfit(const std::string& name) { nameOutfit->text = name; }

void ItemsShop::SetPriceItem(std::int32_t price) { priceItem->text = std::to_string(price); }

void ItemsShop::SetItemAsPurchased() {
  btnPurchased->gameObject().SetActive(false);
  lockImg->gameObject().SetActive(false);
  maskImg->gameObject().SetActive(false);
}

void ItemsShop::OnItemPurchased(std::int32_t indexItem, std::function<void(std::int32_t)> action) {
  btnPurchased->onClick.RemoveAllListeners();
  btnPurchased->onClick.AddListener([indexItem, action = std::move(action)] { action(indexItem); });
}

void ItemsShop::OnitemSelected(std::int32_t indexItem, std::function<void(std::int32_t)> action) {
  btnItem->interactable = true;
  btnItem->onClick.RemoveAllListeners();
  btnItem->onClick.AddListener([indexItem, action = std::move(action)] { action(indexItem); });
}

void ItemsShop::SelectedItem() {
  btnItem->interactable = false;
  ShowBackground(1);
  SoundSFXManager::instance->PlaySFX("Click");
}

void ItemsShop::DeSelectedItem() {
  btnItem->interactable = true;
  ShowBackground(0);
}

void ItemsShop::AnimSakeItem() { StartCoroutine(Shake()); }

Sequence ItemsShop::Shake() {
  // A shake started while another runs would take the jolted place for the card's home and
  // leave the card there; it keeps the home of the shake already running instead.
  if (*shakesRunning_ == 0) shakeHome_ = transform().position();
  const Vector3 start = shakeHome_;
  const ShakeRestore restore(transform(), start);
  const ShakeCounted counted(shakesRunning_);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::unscaledDeltaTime();
    const float strength = curve.Evaluate(elapsed / duration);
    transform().SetPosition(start + Random::insideUnitSphere() * strength);
    co_await NextFrame();
  }
}

void ItemsShop::ShowBackground(std::size_t look) {
  const ItemSprite& shown = selectedSprite.at(look);
  bgItem->sprite = shown.sprite;
  bgItem->color = shown.color;
}

}  // namespace game
