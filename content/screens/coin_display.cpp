/*
 * Keeps one coin canvas across screens and builds the separate canvas that coin bursts fly over.
 * ShowCoinBar looks the canvas up by name, builds it if absent, and otherwise switches its bar on
 * and gives it new places. HideCoinBar switches off only the bar, so the canvas can still be
 * found. A burst knows its coin only by the template key, so RegisterCoinTemplate has to run
 * before coins are spawned.
 */
#include "content/screens/coin_display.h"

#include "content/ui/ui_kit.h"
#include "game/menus/layer_controll.h"
#include "game/menus/place_when_wide.h"
#include "game/progress/catalogues.h"
#include "game/results/coins_manager.h"
#include "game/results/vfx_coins_recive.h"

namespace content {

using namespace engine;

namespace {

constexpr float kCoinSize = 64;
constexpr Color kGold = Color::FromBytes(255, 196, 40);
constexpr Color kGoldRim = Color::FromBytes(214, 142, 20);
constexpr Color kBarColor = Color::FromBytes(52, 48, 70, 200);
// Above the level's layers and the burst's, under the screen fade.
constexpr int kBurstOrder = 50;

// Centred on its place, so the coins of a burst land in the bar's middle.
game::Placement BarAt(CoinBarPlace place) {
  return {place.anchor, place.anchor, {0.5f, 0.5f}, place.position, kCoinBarSize};
}

// Both places are handed over together, so PlaceWhenWide can switch between them when the window
// turns. A bar without that component is left where it is.
void Place(GameObject& bar, CoinBarPlaces places) {
  if (auto* turns = bar.GetComponent<game::PlaceWhenWide>())
    turns->SetPlaces(BarAt(places.upright), BarAt(places.sideways));
}

GameObject& BuildCoinsCanvas(CoinBarPlaces places) {
  GameObject& canvas = ui::MakeCanvas(kCoinsCanvasName);
  // The coin layer draws on the "UI" sorting layer, over the screens' own layers.
  canvas.GetComponent<Canvas>()->sortingLayerName = "UI";
  // A lasting layer, as every UI layer that outlives its scene is marked.
  canvas.AddComponent<game::LayerControll>();
  auto& display = canvas.AddComponent<game::CoinsManager>();
  display.shopDB = &game::Catalogues::Outfits();

  GameObject& area = ui::MakeSafeArea(canvas);
  Image& bar = ui::MakePanel(area, kCoinBarName, {0.5f, 0.5f}, {0, 0}, kCoinBarSize, kBarColor);
  bar.cornerRadius = kCoinBarSize.y / 2;
  bar.raycastTarget = false;
  bar.gameObject().AddComponent<game::PlaceWhenWide>();
  Place(bar.gameObject(), places);
  // The icon's centre lies half a bar height in from the left end, at -125 + 48 = -77, which is
  // the middle of the rounded cap.
  MakeCoin(bar.gameObject(), "Icon", {-kCoinBarSize.x / 2 + kCoinBarSize.y / 2, 0}, kCoinSize);
  // The label is 154 wide and centred at 40, so it spans -37 to 117: 8 units clear of the coin's
  // right edge at -45 and of the bar's end at 125.
  Text& label =
      ui::MakeLabel(bar.gameObject(), "txtCoins", "0", {0.5f, 0.5f}, {kCoinBarSize.y / 2 - 8, 0},
                    {kCoinBarSize.x - kCoinBarSize.y, kCoinBarSize.y}, 52, ui::palette::kWhite);
  label.oneLine = true;  // "10K.1" and up would wrap in the bar
  display.coinsUIText.push_back(label.ref<Text>());
  return canvas;
}

}  // namespace

// The face is a child of the rim, so moving or scaling the returned rim carries both. At size 64
// the face is about 50 across and raised by about 2.6, which leaves the rim thicker at the bottom.
Image& MakeCoin(GameObject& parent, const std::string& name, Vector2 position, float size) {
  Image& rim = ui::MakePanel(parent, name, {0.5f, 0.5f}, position, {size, size}, kGoldRim);
  rim.shape = ImageShape::Ellipse;
  rim.raycastTarget = false;
  Image& face = ui::MakePanel(rim.gameObject(), "Face", {0.5f, 0.5f}, {0, size * 0.04f},
                              {size * 0.78f, size * 0.78f}, kGold);
  face.shape = ImageShape::Ellipse;
  face.raycastTarget = false;
  return rim;
}

void RegisterCoinTemplate(Engine& engine) {
  engine.RegisterTemplate(kCoinTemplate, []() -> GameObject& {
    GameObject& root = GameObject::CreateWith<RectTransform>("Coin");
    auto& rect = static_cast<RectTransform&>(root.transform());
    // The same size as the bar's icon, so a flying coin matches the one it lands beside.
    rect.sizeDelta = {kCoinSize, kCoinSize};
    MakeCoin(root, "Shape", {0, 0}, kCoinSize);
    return root;
  });
}

GameObject& ShowCoinBar(CoinBarPlaces places) {
  GameObject* canvas = GameObject::Find(kCoinsCanvasName);
  if (!canvas) return BuildCoinsCanvas(places);
  Transform* area = canvas->transform().Find("SafeArea");
  // The bar is reached through the canvas's transforms because HideCoinBar may have left it
  // inactive.
  if (Transform* bar = area ? area->Find(kCoinBarName) : nullptr) {
    bar->gameObject().SetActive(true);
    Place(bar->gameObject(), places);
  }
  return *canvas;
}

// Does nothing when no coin canvas has been built yet.
void HideCoinBar() {
  GameObject* canvas = GameObject::Find(kCoinsCanvasName);
  Transform* area = canvas ? canvas->transform().Find("SafeArea") : nullptr;
  if (Transform* bar = area ? area->Find(kCoinBarName) : nullptr)
    bar->gameObject().SetActive(false);
}

GameObject& BuildCoinBurst() {
  GameObject& canvas = ui::MakeCanvas("CanvasCoinBurst", kBurstOrder);
  GameObject& object = GameObject::CreateWith<RectTransform>("CoinBurst");
  object.transform().SetParent(&canvas.transform(), false);
  // Filling the canvas gives the burst the whole screen as its area.
  static_cast<RectTransform&>(object.transform()).Fill();
  auto& burst = object.AddComponent<game::VFXCoinsRecive>();
  burst.prefabCoins = kCoinTemplate;
  burst.maxCoins = 24;
  burst.minAnimDuaration = 0.6f;
  burst.maxAnimDuaration = 1.1f;
  // InBack draws each coin back a little before it speeds towards the bar.
  burst.ease = Ease::InBack;
  burst.spreadX = 140;
  burst.spreadY = 90;
  return canvas;
}

}  // namespace content
