#include "content/screens/select_level.h"

#include "content/looks/looks.h"
#include "content/screens/coin_display.h"
#include "content/screens/my_levels_card.h"
#include "content/screens/scene_fade.h"
#include "content/setup/sound_managers.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/menus/level_button_controller.h"
#include "game/menus/level_generator.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/page_scroller.h"
#include "game/menus/pages_when_wide.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"

namespace content {

using namespace engine;

namespace {

// Room above and below a page's grid, which the page view clips: the buttons' lip is drawn below
// each face at the canvas's scale, so it needs more of the page's units the more the page
// shrinks to fit.
constexpr float kLipRoom = 2 * Button::kLipDepth;
// A page holds floor(1010 / 250) = 4 columns and floor(1286 / 250) = 5 rows: 20 buttons.
constexpr Vector2 kPageSize{960, 1200 + 2 * kLipRoom};
// Turned sideways, a short screen has room for two rows at a size a finger can press: the same
// 20 buttons, floor(2510 / 250) = 10 columns and floor(536 / 250) = 2 rows.
constexpr Vector2 kSidewaysPageSize{2460, 450 + 2 * kLipRoom};
constexpr Vector2 kButtonSize{200, 200};
constexpr Vector2 kButtonSpacing{50, 50};

// As the level generator counts them: cells and the gaps between them.
constexpr int ButtonsPerPage(Vector2 page) {
  auto fits = [](float length, float cell, float gap) {
    return static_cast<int>((length + gap) / (cell + gap));
  };
  return fits(page.x, kButtonSize.x, kButtonSpacing.x) *
         fits(page.y, kButtonSize.y, kButtonSpacing.y);
}
static_assert(ButtonsPerPage(kSidewaysPageSize) == ButtonsPerPage(kPageSize),
              "a page holds the same levels upright and sideways");
constexpr Color kLockInk = Color::FromBytes(70, 62, 92);
// The screen's column, in reference units from the safe area's top and foot.
constexpr float kTitleTop = 200;
constexpr float kTitleHeight = 160;
// Under the dots, the way to the player's own levels. Turned sideways, a short screen keeps its
// height for the pages: the way goes up into the top row, between Back and the coin bar.
constexpr float kMyLevelsBottom = 40;
constexpr Vector2 kMyLevelsSize{460, 130};
constexpr float kMyLevelsTopSideways = 60;
constexpr float kDotsBottom = kMyLevelsBottom + kMyLevelsSize.y + 30;
constexpr float kDotsBottomSideways = 50;
constexpr float kDotsHeight = 40;
constexpr Vector2 kDotsSize{700, kDotsHeight};
constexpr float kPagesTop = kTitleTop + kTitleHeight + 10;

ui::Insets PagesInsets(float dotsBottom) {
  return {.bottom = dotsBottom + kDotsHeight + 20, .top = kPagesTop};
}

RectTransform& RootElement(GameObject& object, Vector2 anchor, Vector2 size) {
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetAnchors(anchor, anchor);
  rect.pivot = anchor;
  rect.sizeDelta = size;
  return rect;
}

GameObject& BuildLevelButton() {
  GameObject& root = GameObject::CreateWith<RectTransform>("LevelButton");
  RootElement(root, {0.5f, 0.5f}, kButtonSize);
  auto& face = root.AddComponent<Image>();
  face.color = ui::palette::kOrange;
  face.cornerRadius = 50;
  auto& button = root.AddComponent<Button>();
  // Unseen until the level opens: the padlock alone says it is shut, and a number of two digits
  // would show round its sides.
  Text& number = ui::MakeLabel(root, "nameLevel", "", {0.5f, 0.5f}, {0, 0}, kButtonSize, 96,
                               Color::FromBytes(255, 236, 210, 0));
  Image& gift = ui::MakePanel(root, "imgGifBox", {1, 1}, {-14, -14}, {56, 56}, Color{1, 1, 1, 0});
  gift.shape = ImageShape::RoundedRectangle;
  gift.cornerRadius = 12;
  gift.raycastTarget = false;
  // Top left, across from the gift's corner: a level won without a hint.
  Image& star =
      ui::MakePanel(root, "imgStar", {0, 1}, {14, -14}, {60, 60}, Color::FromBytes(255, 214, 70));
  star.look = looks::kStar;
  star.raycastTarget = false;
  star.gameObject().SetActive(false);
  Image& mask = ui::MakePanel(root, "maskLevel", {0.5f, 0.5f}, {0, 0}, kButtonSize,
                              Color::FromBytes(40, 34, 60, 150));
  mask.cornerRadius = 50;
  mask.raycastTarget = false;
  // A padlock: the shackle's ring behind a solid body.
  GameObject& lock = ui::MakeElement(root, "lockImg", {0.5f, 0.5f}, {0, -6}, {110, 120});
  Image& shackle = ui::MakePanel(lock, "Shackle", {0.5f, 0.5f}, {0, 26}, {66, 78},
                                 Color::FromBytes(230, 226, 240));
  shackle.shape = ImageShape::Ellipse;
  shackle.raycastTarget = false;
  Image& hole = ui::MakePanel(lock, "Hole", {0.5f, 0.5f}, {0, 28}, {36, 50}, kLockInk);
  hole.shape = ImageShape::Ellipse;
  hole.raycastTarget = false;
  Image& body = ui::MakePanel(lock, "Body", {0.5f, 0.5f}, {0, -22}, {96, 72},
                              Color::FromBytes(230, 226, 240));
  body.cornerRadius = 14;
  body.raycastTarget = false;
  auto& controller = root.AddComponent<game::LevelButtonController>();
  controller.btnLevel = button.ref<Button>();
  controller.nameLevel = number.gameObject().ref();
  controller.maskLevel = mask.gameObject().ref();
  controller.lockImg = lock.ref();
  controller.imgButton = face.ref<Image>();
  controller.imgGifBox = gift.ref<Image>();
  controller.imgStar = star.gameObject().ref();
  return root;
}

GameObject& BuildLevelPage() {
  GameObject& page = GameObject::CreateWith<RectTransform>("Page");
  RootElement(page, {0, 0.5f}, kPageSize);
  return page;
}

}  // namespace

void RegisterSelectLevelTemplates(Engine& engine) {
  engine.RegisterTemplate(kLevelButtonTemplate, BuildLevelButton);
  engine.RegisterTemplate(kLevelPageTemplate, BuildLevelPage);
}

void BuildSelectLevel() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& screen = ui::MakeCanvas("CanvasSelectLevel");
  GameObject& canvas = ui::MakeSafeArea(screen);
  Button& back = ui::MakeButton(canvas, "btnBack", "Back", {0, 1}, {50, -60}, {260, 130},
                                ui::palette::kBlue, 56);
  back.gameObject().AddComponent<game::LoadSceneController>().nameScene = game::kMainMenuSceneName;
  back.gameObject().AddComponent<game::ButtonPlaySFXController>();
  canvas.AddComponent<game::ScreenBack>().btnBack = back.ref<Button>();
  // Below the row of Back and the coin bar, which a narrow window brings close to the middle.
  ui::MakeLabel(canvas, "Title", "Levels", {0.5f, 1}, {0, -kTitleTop}, {800, kTitleHeight}, 120);

  // The page view keeps a page's size, so a page holds as many buttons at every window shape,
  // and shrinks to the room between the title and the page dots.
  GameObject& pages = ui::MakeFrame(canvas, "Pages", PagesInsets(kDotsBottom));
  ui::InsetsWhenWide(pages, PagesInsets(kDotsBottomSideways));
  GameObject& view = ui::MakeElement(pages, "ScrollLevels", {0.5f, 0.5f}, {0, 0}, kPageSize);
  // Reshaped before it is fitted, so the fit sees the frame's shape.
  auto& turns = view.AddComponent<game::PagesWhenWide>();
  turns.wide = kSidewaysPageSize;
  ui::FitToParent(view, 20);
  view.AddComponent<RectMask2D>();
  // Nearly clear, but a target: a swipe between buttons still moves the pages.
  view.AddComponent<Image>().color = Color{1, 1, 1, 0.01f};
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.vertical = false;
  GameObject& holder = ui::MakeElement(view, "LevelHolder", {0, 0.5f}, {0, 0}, kPageSize);
  scroll.content = RefOf(static_cast<RectTransform*>(&holder.transform()));

  GameObject& dots = ui::MakeElement(canvas, "PageDots", {0.5f, 0}, {0, kDotsBottom}, kDotsSize);
  ui::PlaceWhenWide(dots, ui::PlaceAt({0.5f, 0}, {0, kDotsBottomSideways}, kDotsSize));
  auto& dotGrid = dots.AddComponent<GridLayoutGroup>();
  dotGrid.cellSize = {36, 36};
  dotGrid.spacing = {28, 0};
  dotGrid.childAlignment = ChildAlignment::MiddleCenter;
  auto& pager = view.AddComponent<game::PageScroller>();
  pager.scroll = scroll.ref<ScrollRect>();
  pager.dots = dots.ref();
  pager.pageWidth = kPageSize.x;
  turns.pager = pager.ref<game::PageScroller>();

  auto& generator = screen.AddComponent<game::LevelGenerator>();
  generator.levelHolder = holder.ref();
  generator.pageTemplate = kLevelPageTemplate;
  generator.levelBtn = kLevelButtonTemplate;
  // Pages and buttons pass through here on their way to the holder, keeping their size in it:
  // through the fitted view, they keep a page's size within it and shrink with it.
  generator.thisCanvas = view.ref();
  generator.btnLevelsSpacing = kButtonSpacing;
  Button& mine = ui::MakeButton(canvas, "btnMyLevels", "My levels", {0.5f, 0}, {0, kMyLevelsBottom},
                                kMyLevelsSize, ui::palette::kGreen, 60);
  ui::PlaceWhenWide(mine.gameObject(),
                    ui::PlaceAt({0.5f, 1}, {0, -kMyLevelsTopSideways}, kMyLevelsSize));
  mine.gameObject().AddComponent<game::ButtonPlaySFXController>();
  BuildMyLevelsCard(screen, mine);
  ShowCoinBar(kMenuCoinBar);
  BuildSceneFade();
}

}  // namespace content
