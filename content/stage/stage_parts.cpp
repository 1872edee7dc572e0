#include "content/stage/stage_parts.h"

#include <algorithm>

#include "content/looks/looks.h"
#include "content/screens/coin_display.h"
#include "content/stage/characters.h"
#include "content/stage/tile_templates.h"
#include "content/ui/ui_kit.h"
#include "game/level/bounce_controller.h"
#include "game/level/hint_controller.h"
#include "game/level/scene_game_play_controller.h"
#include "game/level/time_controller.h"
#include "game/level/user_level_play.h"
#include "game/level/user_level_proof.h"
#include "game/menus/back_card.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"
#include "game/results/reward_x2_element_controller.h"

namespace content {

using namespace engine;

namespace {

struct Dressing {
  std::string_view look;
  Color color;
  int order;
};

void Dress(GameObject& object, Vector2 size, Dressing dressing) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.look = dressing.look;
  sprite.size = size;
  sprite.color = dressing.color;
  sprite.sortingOrder = dressing.order;
}

constexpr Dressing kGroundLook{looks::kTurf, Color::FromBytes(108, 170, 92), 1};
constexpr Dressing kSpikeLook{looks::kSpikes, Color::FromBytes(214, 220, 232), 2};
constexpr Dressing kSawLook{looks::kSaw, Color::FromBytes(200, 70, 60), 2};
constexpr Dressing kElecLook{looks::kBolt, Color::FromBytes(250, 214, 60), 2};
constexpr Dressing kPadLook{looks::kSpring, Color::FromBytes(236, 120, 190), 2};
// Timed ground looks unlike the ground, so the player sees it is not for ever: cracked sandstone
// for a ledge that crumbles, a violet gate with a clock on it for a gate that opens.
constexpr Dressing kLedgeLook{looks::kSandstone, Color::FromBytes(222, 184, 120), 1};
constexpr Dressing kGateLook{looks::kGate, Color::FromBytes(150, 128, 214), 1};

GameObject& CellHazard(const std::string& name, const std::string& tag, int column, int row,
                       float height, bool trigger, Dressing look) {
  GameObject& object = BuildBlock(name, tag, static_cast<float>(column), static_cast<float>(row),
                                  column + 1.0f, row + height, trigger);
  Dress(object, {1, height}, look);
  return object;
}

// Solid ground of its own over whole cells, dressed on its own object so that whatever fades
// or scales the object takes the look with it.
GameObject& TimedGround(const std::string& name, int x0, int y0, int x1, int y1, Dressing look) {
  GameObject& block = BuildBlock(name, "Ground", static_cast<float>(x0), static_cast<float>(y0),
                                 static_cast<float>(x1), static_cast<float>(y1));
  block.SetLayer(kGroundLayer);
  Dress(block, {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)}, look);
  return block;
}

}  // namespace

GameObject& BuildBlock(const std::string& name, const std::string& tag, float x0, float y0,
                       float x1, float y1, bool trigger) {
  GameObject& object = GameObject::Create(name);
  object.SetTag(tag);
  object.transform().SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize({x1 - x0, y1 - y0});
  box.SetIsTrigger(trigger);
  return object;
}

GameObject& BuildGround(float x0, float y0, float x1, float y1) {
  GameObject& ground = BuildBlock("Ground", "Ground", x0, y0, x1, y1);
  ground.SetLayer(kGroundLayer);
  Dress(ground, {x1 - x0, y1 - y0}, kGroundLook);
  return ground;
}

GameObject& BuildSpike(int column, int row) {
  return CellHazard("Spike", "Spike", column, row, 0.5f, true, kSpikeLook);
}

GameObject& BuildSaw(int column, int row) {
  return CellHazard("Saw", "Saw", column, row, 1.0f, false, kSawLook);
}

GameObject& BuildElectric(int column, int row) {
  return CellHazard("Electric", "Elec", column, row, 1.0f, true, kElecLook);
}

GameObject& BuildBouncePad(int column, int row) {
  return CellHazard("BouncePad", "Bounce", column, row, 0.3f, false, kPadLook);
}

void MakeBouncy(GameObject& pad, SpriteRenderer& sprite) {
  auto& animator = pad.AddComponent<Animator>();
  animator.states = {{"rest", 0, ""}, {"squash", 0.2f, "rest"}};
  animator.transitions = {{"jump", "", "squash"}};
  pad.AddComponent<game::BounceController>();
  Ref<SpriteRenderer> squashed = sprite.ref<SpriteRenderer>();
  Vector2 rest = sprite.size;
  animator.onStateEntered.AddPersistentListener([squashed, rest](const std::string& state) {
    if (SpriteRenderer* s = squashed.get())
      s->size = state == "squash" ? Vector2{1.1f, 0.15f} : rest;
  });
}

game::DestroyGameObject& BuildFadingLedge(int x0, int y0, int x1, int y1, float seconds) {
  auto& fade = TimedGround("FadingLedge", x0, y0, x1, y1, kLedgeLook)
                   .AddComponent<game::DestroyGameObject>();
  fade.LifeTime = seconds;
  fade.SetEnabled(false);
  return fade;
}

game::AutoDestroy& BuildGate(int x0, int y0, int x1, int y1, float seconds) {
  GameObject& gate = TimedGround("Gate", x0, y0, x1, y1, kGateLook);
  auto& timer = gate.AddComponent<game::AutoDestroy>();
  timer.objectDes = gate.ref();
  timer.timeDes = seconds;
  timer.SetEnabled(false);
  return timer;
}

GameObject& BuildFallZone(float x0, float x1, float y) {
  return BuildBlock("FallZone", "Respawn", x0, y - 1, x1, y + 1, true);
}

GameObject& BuildCamera(float x0, float y0, float x1, float y1) {
  GameObject& object = GameObject::Create("Main Camera");
  object.SetTag("MainCamera");
  object.transform().SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, -10});
  auto& camera = object.AddComponent<Camera>();
  constexpr float kPortraitAspect = 1080.0f / 1920.0f;
  camera.orthographicSize = std::max((y1 - y0) / 2, (x1 - x0) / 2 / kPortraitAspect);
  return object;
}

GameObject& BuildRescueTimeLabel() {
  using namespace ui;
  GameObject& canvas = MakeCanvas("CanvasTime", order::kGamePlay);
  Text& label = MakeLabel(canvas, "Time", "00:00", {0.5f, 1}, {0, -230}, {300, 70}, 48);
  label.gameObject().SetTag("time");
  label.gameObject().AddComponent<game::TimeController>();
  return canvas;
}

namespace {

// The hint button left of Play, and on the stage the ghost of the tile it shows and the outline
// round a tile that must move: drawn only, nothing there to collide with.
void BuildHint(GameObject& canvas, GameObject& hud) {
  using namespace ui;
  auto& hint = canvas.AddComponent<game::HintController>();
  Button& button =
      MakeButton(hud, "btnHint", "Hint", {0, 0}, {40, 370}, {200, 130}, palette::kOrange, 38);
  hint.btnHint = button.ref<Button>();
  hint.label = RefOf(button.gameObject().GetComponentInChildren<Text>(true));
  hint.ghostLooks = TileGhostLooks();
  GameObject& ghost = GameObject::Create("HintGhost");
  auto& ghostSprite = ghost.AddComponent<SpriteRenderer>();
  ghostSprite.sortingOrder = 4;  // under a tile the player lays on it
  hint.ghost = ghostSprite.ref<SpriteRenderer>();
  GameObject& mark = GameObject::Create("HintMark");
  auto& markSprite = mark.AddComponent<SpriteRenderer>();
  markSprite.look = looks::kFrame;
  markSprite.color = Color::FromBytes(230, 50, 60);
  markSprite.sortingOrder = 6;  // over the tile it rings
  hint.mark = markSprite.ref<SpriteRenderer>();
}

}  // namespace

GameObject& BuildLevelUi() {
  using namespace ui;
  GameObject& canvas = MakeCanvas("CanvasGamePlay", order::kGamePlay);
  auto& controller = canvas.AddComponent<game::SceneGamePlayController>();
  const game::UserLevelPlay* own = game::PlayingUserLevel();
  std::string title =
      own ? "My level " + own->id : "Level " + std::string(SceneManager::GetActiveScene().name);
  GameObject& hud = MakeSafeArea(canvas);
  if (own) {
    // A longer title, in a box that keeps clear of Retry and pause on the narrowest screen.
    MakeLabel(hud, "LevelName", title, {0.5f, 1}, {0, -60}, {420, 110}, 56);
    // Just above Play, clear of the tutorial's bubble under the title: whether it is known
    // winnable, read as the player reaches for Play.
    Text& proof = MakeLabel(hud, "ProofLine", "", {0.5f, 0}, {0, 545}, {700, 60}, 40);
    // Sideways the tutorial comes down to Play's height: the line goes under Retry instead, on
    // two lines if it must.
    PlaceWhenWide(proof.gameObject(), PlaceAt({0, 1}, {40, -185}, {400, 100}));
    hud.AddComponent<game::UserLevelProof>().line = proof.ref<Text>();
  } else {
    MakeLabel(hud, "LevelName", title, {0.5f, 1}, {0, -60}, {600, 110}, 72);
  }

  controller.btnReset =
      MakeButton(hud, "btnReset", "Retry", {0, 1}, {40, -50}, {220, 120}, palette::kBlue, 48)
          .ref<Button>();
  Button& pause =
      MakeButton(hud, "btnPause", "II", {1, 1}, {-40, -50}, {130, 120}, palette::kBlue, 56);
  controller.btnPause = pause.ref<Button>();
  controller.btnPlay =
      MakeButton(hud, "btnPlay", "PLAY", {0.5f, 0}, {0, 360}, {380, 150}, palette::kGreen, 72)
          .ref<Button>();
  Button& x2 =
      MakeButton(hud, "btnX2Element", "x2", {0, 0}, {40, 180}, {150, 130}, palette::kOrange);
  x2.gameObject().AddComponent<game::RewardX2ElementController>();
  controller.btnX2Element = x2.ref<Button>();
  controller.btnx2ElementFake =
      MakeButton(hud, "btnx2ElementFake", "x2", {0, 0}, {40, 180}, {150, 130}, palette::kOrange)
          .ref<Button>();
  BuildHint(canvas, hud);

  // The pause screen: shown by the pause button, hidden again by Resume and Restart.
  Image& shade = MakeCover(canvas, "PausePanel", palette::kShade);
  GameObject& pausePanel = shade.gameObject();
  // Above the coin bar beside Play, clear of a notch, at every shape; turned sideways, Resume
  // stands under the title and the other two ways beside them.
  GameObject& room = MakeSafeArea(pausePanel, {.bottom = kLevelCoinBarTop + 20});
  InsetsWhenWide(room, {.bottom = kLevelCoinBarTopSideways + 20});
  Image& card = MakePanel(room, "Card", {0.5f, 0.5f}, {0, 0}, {760, 760}, palette::kCream);
  card.cornerRadius = 60;
  SideBySideWhenWide(card.gameObject(), -25);
  FitToParent(card.gameObject(), 20);
  MakeLabel(card.gameObject(), "Title", "Paused", {0.5f, 1}, {0, -60}, {600, 120}, 88);
  Button& resume = MakeButton(card.gameObject(), "btnResume", "Resume", {0.5f, 0.5f}, {0, 60},
                              {520, 140}, palette::kGreen);
  Button& restart = MakeButton(card.gameObject(), "btnRestart", "Restart", {0.5f, 0.5f}, {0, -110},
                               {520, 140}, palette::kOrange);
  Button& back = MakeButton(card.gameObject(), "btnBackGame", "Menu", {0.5f, 0.5f}, {0, -280},
                            {520, 140}, palette::kBlue);
  back.gameObject().AddComponent<game::LoadSceneController>().nameScene =
      own ? own->returnScene : game::kSelectLevelSceneName;
  controller.btnResume = resume.ref<Button>();
  controller.btnRestart = restart.ref<Button>();
  controller.btnBackGame = back.ref<Button>();
  Ref<GameObject> panel = pausePanel.ref();
  pause.onClick.AddPersistentListener([panel] { panel->SetActive(true); });
  // The card stays up while the menu loads: hiding it would end the load its button started.
  for (Button* hide : {&resume, &restart}) {
    hide->onClick.AddPersistentListener([panel] { panel->SetActive(false); });
  }
  pausePanel.AddComponent<game::BackCard>().btnClose = resume.ref<Button>();
  pausePanel.SetActive(false);
  // With nothing open, back in a level pauses it as the pause button does.
  canvas.AddComponent<game::ScreenBack>().btnBack = pause.ref<Button>();
  return canvas;
}

}  // namespace content
