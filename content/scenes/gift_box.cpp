#include "content/scenes/gift_box.h"

#include <string>

#include "content/scenes/content_paths.h"
#include "content/scenes/reward_buttons.h"
#include "content/scenes/ui_characters.h"
#include "content/scenes/ui_kit.h"
#include "game/results/button_claim_gif_box.h"
#include "game/results/gif_box_controller.h"

namespace content {

using namespace engine;

namespace {
// Above the level's play layer and its pause screen, under the coin burst that lands on the bar.
constexpr int kGiftBoxOrder = 20;
constexpr float kBoxScale = 420;  // reference units per skeleton unit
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

  // Raised off the middle, so the level's coin bar (which the coins fly to) stays clear of it.
  Image& card = ui::MakePanel(panel.gameObject(), "Card", {0.5f, 0.5f}, {0, 170}, {900, 1200},
                              ui::palette::kCream);
  card.cornerRadius = 60;
  ui::MakeLabel(card.gameObject(), "Title", "A gift for you!", {0.5f, 1}, {0, -60}, {820, 120}, 80);

  Image& fx = ui::MakePanel(card.gameObject(), "fxGifBox", {0.5f, 0.5f}, {0, 120}, {640, 640},
                            Color::FromBytes(255, 232, 154, 160));
  fx.cornerRadius = 320;
  fx.raycastTarget = false;
  auto& fxRect = static_cast<RectTransform&>(fx.transform());
  fxRect.SetLocalScale(Vector3::zero());

  SkeletonGraphic& box =
      ui::MakeCharacter(card.gameObject(), "GifBox", GiftBoxSkeleton(), {0, -180}, kBoxScale);
  box.unscaledTime = true;  // the box offers itself on a paused level too

  Text& amount = ui::MakeLabel(card.gameObject(), "txtAmountCoins", "", {0.5f, 0}, {0, 300},
                               {600, 110}, 84, ui::palette::kOrange);

  Button& claim = ui::MakeButton(card.gameObject(), "btnClaim", "Claim", {0.5f, 0}, {0, 90},
                                 {480, 150}, ui::palette::kGreen, 64);
  auto& claimer = claim.gameObject().AddComponent<game::ButtonClaimGifBox>();
  claimer.fxGifBox = fxRect.ref<RectTransform>();
  claimer.pnlGifBox = panelRect.ref<RectTransform>();
  claimer.txtAmountCoins = amount.ref<Text>();
  claimer.amountCoins = kGiftBoxCoins;
  claimer.skeletonAnimation = box.ref<SkeletonGraphic>();
  // The box waits wobbling; the claim's one-shot is the lid flying off, held open.
  claimer.idle = GiftBoxSkeleton()->FindAnimation("open");

  canvas.AddComponent<game::GifBoxController>().pnlGifBox = panelRect.ref<RectTransform>();
  return canvas;
}

}  // namespace content
