#include "content/screens/gift_box.h"

#include <string>

#include "content/screens/coin_display.h"
#include "content/screens/reward_buttons.h"
#include "content/setup/content_paths.h"
#include "content/ui/ui_characters.h"
#include "content/ui/ui_kit.h"
#include "game/results/button_claim_gif_box.h"
#include "game/results/gif_box_back_card.h"
#include "game/results/gif_box_controller.h"

namespace content {

using namespace engine;

namespace {
// Above the level's play layer and its pause screen, under the coin burst that lands on the bar.
constexpr int kGiftBoxOrder = 20;
constexpr float kBoxScale = 340;  // reference units per skeleton unit
// The closed box with its bow, in skeleton units, its foot at the origin.
constexpr Vector2 kGiftBoxUnits{1.14f, 1.1f};
}  // namespace

std::shared_ptr<const SkeletonData> GiftBoxSkeleton() {
  static auto data = [] {
    SkeletonDataResult result = SkeletonData::Load(ContentPath("skeletons/giftbox.json"));
    if (!result) throw EngineError("Cannot load the gift box: " + result.error);
    return result.data;
  }();
  return data;
}

GameObject& BuildGiftBox() {
  BuildRewardGateway();  // the claim passes through it
  GameObject& canvas = ui::MakeCanvas("CanvasGifBox", kGiftBoxOrder);
  // The shade fills the canvas, whatever the window's shape.
  Image& panel = ui::MakeCover(canvas, "pnlGifBox", ui::palette::kShade);
  auto& panelRect = static_cast<RectTransform&>(panel.transform());
  panelRect.SetLocalScale(Vector3::zero());

  // The card keeps above the level's coin bar, which the gift's coins fly to, and shrinks to the
  // room left at every window shape.
  GameObject& room = ui::MakeSafeArea(panel.gameObject(), {.bottom = kLevelCoinBarTop + 20});
  Image& card = ui::MakePanel(room, "Card", {0.5f, 0.5f}, {0, 0}, {900, 880}, ui::palette::kCream);
  card.cornerRadius = 60;
  ui::FitToParent(card.gameObject(), 20);
  ui::MakeLabel(card.gameObject(), "Title", "A gift for you!", {0.5f, 1}, {0, -50}, {820, 100}, 80);

  // A glow behind the box as it opens: it may reach over the card's words.
  Image& fx = ui::MakePanel(card.gameObject(), "fxGifBox", {0.5f, 0.5f}, {0, 90}, {560, 560},
                            Color::FromBytes(255, 232, 154, 160));
  fx.cornerRadius = 280;
  fx.raycastTarget = false;
  fx.layoutRole = LayoutRole::Decoration;
  auto& fxRect = static_cast<RectTransform&>(fx.transform());
  fxRect.SetLocalScale(Vector3::zero());

  SkeletonGraphic& box = ui::MakeCharacter(card.gameObject(), "GifBox", GiftBoxSkeleton(),
                                           {0, -100}, kBoxScale, "idle", kGiftBoxUnits);
  box.unscaledTime = true;  // the box offers itself on a paused level too

  Text& amount = ui::MakeLabel(card.gameObject(), "txtAmountCoins", "", {0.5f, 0}, {0, 220},
                               {600, 100}, 84, ui::palette::kOrange);

  Button& claim = ui::MakeButton(card.gameObject(), "btnClaim", "Claim", {0.5f, 0}, {0, 60},
                                 {480, 150}, ui::palette::kGreen, 64);
  auto& claimer = claim.gameObject().AddComponent<game::ButtonClaimGifBox>();
  claimer.fxGifBox = fxRect.ref<RectTransform>();
  claimer.pnlGifBox = panelRect.ref<RectTransform>();
  claimer.txtAmountCoins = amount.ref<Text>();
  claimer.amountCoins = kGiftBoxCoins;
  claimer.skeletonAnimation = box.ref<SkeletonGraphic>();
  // The box waits wobbling; the claim's one-shot is the lid flying off, held open.
  claimer.idle = GiftBoxSkeleton()->FindAnimation("open");
  panel.gameObject().AddComponent<game::GifBoxBackCard>().claim =
      claimer.ref<game::ButtonClaimGifBox>();

  canvas.AddComponent<game::GifBoxController>().pnlGifBox = panelRect.ref<RectTransform>();
  return canvas;
}

}  // namespace content
