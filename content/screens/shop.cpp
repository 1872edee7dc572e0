#include "content/screens/shop.h"

#include "content/screens/coin_display.h"
#include "content/screens/reward_buttons.h"
#include "content/stage/characters.h"
#include "content/ui/ui_characters.h"
#include "content/ui/ui_kit.h"
#include "game/menus/back_card.h"
#include "game/progress/catalogues.h"
#include "game/shop/items_shop.h"
#include "game/shop/shop_outfit.h"

namespace content {

using namespace engine;

namespace {

constexpr Vector2 kOutfitCardSize{300, 560};
constexpr float kItemSpacing = 30;
// The cards and a little room above and below for their lip.
constexpr float kRowHeight = 600;
constexpr float kPreviewScale = 105;
constexpr Color kCardFace = Color::FromBytes(255, 255, 255);
constexpr Color kCardChosen = Color::FromBytes(190, 236, 190);
constexpr Color kAlertRed = Color::FromBytes(222, 60, 60);

// How far the card strays over the shake, in screen pixels: a quick jolt that dies away.
constexpr const char* kShakeCurve = R"({"smooth": [[0, 0], [0.15, 14], [0.6, 6], [1, 0]]})";

// A template's root: anchored at the row's left edge, its pivot there, so a card's place is
// its distance along the row.
GameObject& MakeRowElement(const std::string& name, float x) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetAnchors({0, 0.5f}, {0, 0.5f});
  rect.pivot = {0, 0.5f};
  rect.anchoredPosition = {x, 0};
  rect.sizeDelta = kOutfitCardSize;
  return object;
}

// A padlock: a body with a shackle behind it. The body is the lock the card hides.
Image& MakeLock(GameObject& card) {
  Image& body = ui::MakePanel(card, "Lock", {1, 1}, {-24, -110}, {64, 52}, ui::palette::kInk);
  body.cornerRadius = 14;
  body.raycastTarget = false;
  Image& shackle =
      ui::MakePanel(body.gameObject(), "Shackle", {0.5f, 1}, {0, 26}, {44, 52}, ui::palette::kInk);
  shackle.shape = ImageShape::Ellipse;
  shackle.raycastTarget = false;
  Image& hole = ui::MakePanel(shackle.gameObject(), "Hole", {0.5f, 0.5f}, {0, 0}, {22, 30},
                              Color::FromBytes(168, 166, 178));
  hole.shape = ImageShape::Ellipse;
  hole.raycastTarget = false;
  return body;
}

GameObject& BuildItemCard() {
  // Cards follow the watch button, which stands first in the row.
  GameObject& card = MakeRowElement("ItemShop", kItemSpacing * 2 + kOutfitCardSize.x);
  auto& face = card.AddComponent<Image>();
  face.color = kCardFace;
  face.cornerRadius = 36;
  auto& select = card.AddComponent<Button>();

  SkeletonGraphic& runner =
      ui::MakeCharacter(card, "Avatar", RunnerSkeleton(), {-50, -150}, kPreviewScale);
  runner.unscaledTime = true;
  SkeletonGraphic& cat =
      ui::MakeCharacter(card, "CatAvatar", CatSkeleton(), {85, -150}, kPreviewScale * 0.75f);
  cat.unscaledTime = true;
  cat.flipX = true;
  Text& name =
      ui::MakeLabel(card, "Name", "", {0.5f, 1}, {0, -20}, {kOutfitCardSize.x - 20, 80}, 36);

  Image& mask = ui::MakePanel(card, "Mask", {0.5f, 0.5f}, {0, 0}, kOutfitCardSize,
                              Color::FromBytes(40, 36, 60, 110));
  mask.cornerRadius = 36;
  mask.raycastTarget = false;
  Image& lock = MakeLock(card);

  Button& buy = ui::MakeButton(card, "btnPurchased", "", {0.5f, 0}, {0, 20}, {240, 130},
                               ui::palette::kOrange);
  Image& coin = ui::MakePanel(buy.gameObject(), "Coin", {0, 0.5f}, {24, 0}, {50, 50},
                              Color::FromBytes(255, 214, 64));
  coin.shape = ImageShape::Ellipse;
  coin.raycastTarget = false;
  Text& price = ui::MakeLabel(buy.gameObject(), "Price", "", {0.5f, 0.5f}, {25, 0}, {160, 90}, 52,
                              ui::palette::kWhite);

  auto& item = card.AddComponent<game::ItemsShop>();
  item.nameOutfit = name.ref<Text>();
  item.priceItem = price.ref<Text>();
  item.bgItem = face.ref<Image>();
  item.selectedSprite = {{"", kCardFace}, {"", kCardChosen}};
  item.lockImg = lock.ref<Image>();
  item.maskImg = mask.ref<Image>();
  item.btnPurchased = buy.ref<Button>();
  item.btnItem = select.ref<Button>();
  item.duration = 0.4f;
  item.curve = AnimationCurve::FromJson(kShakeCurve);
  item.avatarPreview = runner.ref<SkeletonGraphic>();
  item.catPreview = cat.ref<SkeletonGraphic>();
  return card;
}

// The watch button: free coins through the reward gateway.
GameObject& BuildWatchButton() {
  GameObject& watch = MakeRowElement("btnWatch", kItemSpacing);
  auto& face = watch.AddComponent<Image>();
  face.color = ui::palette::kBlue;
  face.cornerRadius = 36;
  // A big coin over the label: what the button gives, at a glance.
  MakeCoin(watch, "Coin", {0, 130}, 130);
  ui::MakeLabel(watch, "Label", "Free coins", {0.5f, 0.5f}, {0, -10}, {kOutfitCardSize.x - 20, 100},
                48, ui::palette::kWhite);
  MakeRewardVideoCoins(watch);
  return watch;
}

}  // namespace

void RegisterShopTemplates(Engine& engine) {
  engine.RegisterTemplate(kItemShopTemplate, []() -> GameObject& { return BuildItemCard(); });
  engine.RegisterTemplate(kWatchButtonTemplate, []() -> GameObject& { return BuildWatchButton(); });
}

GameObject& BuildShopPanel(GameObject& canvas, Button& open) {
  Image& cover = ui::MakeCover(canvas, "pnlShop", ui::palette::kCream);
  GameObject& panel = cover.gameObject();
  GameObject& area = ui::MakeSafeArea(panel);
  // Just under the coin bar, leaving room for the alert between it and the cards on a short
  // screen (a tablet's, or a phone's with a notch).
  ui::MakeLabel(area, "Title", "Outfits", {0.5f, 1}, {0, -140}, {1000, 200}, 130);
  // Kept to the row's top edge rather than the screen's, so it stays under the title at every
  // shape.
  Text& alert = ui::MakeLabel(area, "txtAlert", "Not enough coins!", {0.5f, 0.5f},
                              {0, kRowHeight / 2 + 45}, {1000, 80}, 64, kAlertRed);
  alert.color.a = 0;

  // The view spans the screen, whatever its shape; the row inside it runs on to the right.
  GameObject& view = ui::MakeElement(area, "Viewport", {0.5f, 0.5f}, {0, 0}, {0, kRowHeight});
  static_cast<RectTransform&>(view.transform()).SetAnchors({0, 0.5f}, {1, 0.5f});
  // An invisible face, so a swipe that starts between two cards still takes the row along.
  auto& grip = view.AddComponent<Image>();
  grip.shape = ImageShape::Rectangle;
  grip.color = Color::FromBytes(0, 0, 0, 0);
  GameObject& row = ui::MakeElement(view, "Content", {0, 0.5f}, {0, 0}, {0, 0});
  auto& rowRect = static_cast<RectTransform&>(row.transform());
  rowRect.SetAnchors({0, 0}, {0, 1});
  rowRect.pivot = {0, 0.5f};
  // A row that scrolls sideways only, clipped to the view.
  view.AddComponent<RectMask2D>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = rowRect.ref<RectTransform>();
  scroll.vertical = false;
  // The placeholder the shop measures and then replaces with the cards.
  ui::MakeElement(row, "ItemShop", {0, 0.5f}, {kItemSpacing, 0}, kOutfitCardSize);

  Button& back = ui::MakeButton(area, "btnCloseShop", "Back", {0.5f, 0}, {0, 260}, {440, 170},
                                ui::palette::kGreen, 80);

  auto& shop = panel.AddComponent<game::ShopOutfit>();
  shop.itemSpacing = kItemSpacing;
  shop.stageShop = row.transform().ref<RectTransform>();
  shop.scrollRect = scroll.ref<ScrollRect>();
  shop.shopOutfiCharaterDB = &game::Catalogues::Outfits();
  shop.itemPrefab = kItemShopTemplate;
  shop.txtAlert = alert.ref<Text>();
  shop.btnSpacing = {kItemSpacing, 0};
  shop.watchBtn = kWatchButtonTemplate;

  Ref<GameObject> shown = panel.ref();
  open.onClick.AddPersistentListener([shown] {
    if (shown) shown->SetActive(true);
  });
  back.onClick.AddPersistentListener([shown] {
    if (shown) shown->SetActive(false);
  });
  panel.AddComponent<game::BackCard>().btnClose = back.ref<Button>();
  panel.SetActive(false);
  return panel;
}

}  // namespace content
