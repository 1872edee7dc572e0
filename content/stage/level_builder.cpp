#include "content/stage/level_builder.h"

#include <algorithm>

#include "content/looks/looks.h"
#include "content/screens/coin_display.h"
#include "content/screens/gift_box.h"
#include "content/screens/lose_panel.h"
#include "content/screens/scene_fade.h"
#include "content/screens/win_panel.h"
#include "content/setup/sound_managers.h"
#include "content/stage/camera_rig.h"
#include "content/stage/characters.h"
#include "content/stage/scenery.h"
#include "content/stage/stage_parts.h"
#include "content/stage/tile_templates.h"
#include "content/ui/ui_kit.h"
#include "game/level/bounce_controller.h"
#include "game/level/portal.h"
#include "game/level/switch_on_at_play.h"
#include "game/level/user_level_play.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"
#include "game/progress/user_levels.h"
#include "game/results/win_controller.h"
#include "platform/engine/particles.h"

namespace content {

using namespace engine;

namespace {

// ---- Terrain ----

struct Span {
  int x0, x1, y0, y1;  // cells [x0, x1) × [y0, y1)
};

// The ground cells as few rectangles as rows allow: each row's runs, stacked where the runs of
// consecutive rows line up. Every walkable top is then one unbroken box, so the runner never
// catches on a seam between two blocks.
std::vector<Span> GroundSpans(const LevelDefinition& level) {
  std::vector<Span> done, open;
  for (int r = 0; r < level.height; ++r) {
    std::vector<Span> row;
    for (int c = 0; c < level.width;) {
      if (level.At({c, r}) != symbol::kGround) {
        ++c;
        continue;
      }
      int start = c;
      while (c < level.width && level.At({c, r}) == symbol::kGround) ++c;
      row.push_back({start, c, r, r + 1});
    }
    std::vector<Span> next;
    for (Span run : row) {
      auto below = std::find_if(open.begin(), open.end(),
                                [&](const Span& s) { return s.x0 == run.x0 && s.x1 == run.x1; });
      if (below != open.end()) {
        run.y0 = below->y0;
        open.erase(below);
      }
      next.push_back(run);
    }
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

void BuildTerrain(const LevelDefinition& level) {
  for (const Span& s : GroundSpans(level)) {
    BuildGround(static_cast<float>(s.x0), static_cast<float>(s.y0), static_cast<float>(s.x1),
                static_cast<float>(s.y1));
  }
  // A soft backdrop shows where the stage is and so where tiles can go.
  GameObject& backdrop = GameObject::Create("Backdrop");
  backdrop.transform().SetPosition({level.width / 2.0f, level.height / 2.0f, 0});
  auto& sprite = backdrop.AddComponent<SpriteRenderer>();
  sprite.look = looks::kTile;
  sprite.size = {static_cast<float>(level.width), static_cast<float>(level.height)};
  sprite.color = Color::FromBytes(255, 255, 255, 40);
  sprite.sortingOrder = 0;
  BuildScenery({0, 0}, {static_cast<float>(level.width), static_cast<float>(level.height)});
  BuildFallZone(-10.0f, level.width + 10.0f, -3.0f);
}

// ---- Fixtures ----

void BuildFixedPad(Cell cell) {
  GameObject& pad = BuildBouncePad(cell.column, cell.row);
  MakeBouncy(pad, *pad.GetComponent<SpriteRenderer>());
}

ParticleSystem& AddPortalBurst(GameObject& portal, Color color) {
  auto& burst = portal.AddComponent<ParticleSystem>();
  burst.looping = false;
  burst.duration = 0.1f;
  burst.burstCount = 24;
  burst.emissionRate = 0;
  burst.startLifetime = 0.6f;
  burst.startSpeedMin = 1.5f;
  burst.startSpeedMax = 3;
  burst.startColor = color;
  burst.endColor = {color.r, color.g, color.b, 0};
  burst.startSize = 0.18f;
  return burst;
}

// A portal stands where the runner's feet go: the bottom centre of its cell.
void BuildPortal(Cell cell, bool orange, int pairIndex) {
  PortalTags tags = PortalTagsOf(pairIndex);
  static constexpr Color kOrange[] = {Color::FromBytes(255, 150, 40),
                                      Color::FromBytes(230, 100, 30)};
  static constexpr Color kBlue[] = {Color::FromBytes(70, 150, 255), Color::FromBytes(40, 90, 210)};
  Color color = orange ? kOrange[pairIndex] : kBlue[pairIndex];

  GameObject& object = GameObject::Create(orange ? "PortalOrange" : "PortalBlue");
  object.SetTag(orange ? tags.orange : tags.blue);
  object.transform().SetPosition(Vector3(FeetOf(cell)));
  auto& zone = object.AddComponent<BoxCollider2D>();
  zone.SetSize({1, 1});
  zone.SetOffset({0, 0.5f});
  zone.SetIsTrigger(true);

  GameObject& ring = GameObject::Create("Ring");
  ring.transform().SetParent(&object.transform(), false);
  // Drawn taller than the zone that carries the runner, a doorway it could walk through.
  ring.transform().SetLocalPosition({0, 0.65f, 0});
  auto& sprite = ring.AddComponent<SpriteRenderer>();
  // Orange and blue tell a pair's two ends apart; a second pair's rings are diamonds, so its
  // portals differ from the first pair's by shape as well as by a deeper colour.
  sprite.look = pairIndex == 0 ? looks::kPortal : looks::kPortalDiamond;
  sprite.size = {0.86f, 1.3f};
  sprite.color = color;
  sprite.sortingOrder = 3;

  auto& portal = object.AddComponent<game::Portal>();
  portal.isOrange = orange;
  portal.tagPortalOrange = tags.orange;
  portal.tagPortalBlue = tags.blue;
  portal.particleUsePortal = AddPortalBurst(object, color).ref<ParticleSystem>();
}

// Cells next to each other along a row (or, `vertical`, a column) as runs [x0, x1) × [y0, y1).
std::vector<Span> Runs(std::vector<Cell> cells, bool vertical) {
  auto key = [vertical](Cell c) {
    return vertical ? std::pair(c.column, c.row) : std::pair(c.row, c.column);
  };
  std::sort(cells.begin(), cells.end(), [&](Cell a, Cell b) { return key(a) < key(b); });
  std::vector<Span> runs;
  for (Cell c : cells) {
    Span cell{c.column, c.column + 1, c.row, c.row + 1};
    if (!runs.empty()) {
      Span& last = runs.back();
      bool follows = vertical ? last.x0 == cell.x0 && last.y1 == cell.y0
                              : last.y0 == cell.y0 && last.x1 == cell.x0;
      if (follows) {
        (vertical ? last.y1 : last.x1) = vertical ? cell.y1 : cell.x1;
        continue;
      }
    }
    runs.push_back(cell);
  }
  return runs;
}

// A ledge is the run of `=` along its row, a gate the run of `|` up its column: each fades or
// opens as one. Their clocks start together when the runner sets off, so the time the player
// takes to lay tiles never runs them down.
void BuildTimedBlocks(const LevelDefinition& level) {
  std::vector<Ref<Component>> clocks;
  for (const Span& s : Runs(level.fadingLedges, false)) {
    clocks.push_back(BuildFadingLedge(s.x0, s.y0, s.x1, s.y1, level.fadeAfter).ref());
  }
  for (const Span& s : Runs(level.gates, true)) {
    clocks.push_back(BuildGate(s.x0, s.y0, s.x1, s.y1, level.openAfter).ref());
  }
  if (clocks.empty()) return;
  GameObject::Create("TimedBlocks").AddComponent<game::SwitchOnAtPlay>().components =
      std::move(clocks);
}

void BuildFixtures(const LevelDefinition& level) {
  for (Cell c : level.spikes) BuildSpike(c.column, c.row);
  for (Cell c : level.saws) BuildSaw(c.column, c.row);
  for (Cell c : level.electrics) BuildElectric(c.column, c.row);
  for (Cell c : level.pads) BuildFixedPad(c);
  for (size_t i = 0; i < level.portals.size(); ++i) {
    BuildPortal(level.portals[i].orange, true, static_cast<int>(i));
    BuildPortal(level.portals[i].blue, false, static_cast<int>(i));
  }
  BuildTimedBlocks(level);
}

// ---- Camera ----

// Frames the grid, grown to take in the cell a blocked tile falls back to when that lies above it.
game::StageFraming& BuildLevelCameras(const LevelDefinition& level) {
  Cell fallback = kTileFallbackCell;
  Vector2 min{static_cast<float>(std::min(0, fallback.column)),
              static_cast<float>(std::min(0, fallback.row))};
  Vector2 max{static_cast<float>(std::max(level.width, fallback.column + 1)),
              static_cast<float>(std::max(level.height, fallback.row + 1))};
  return BuildStageCameras(min, max);
}

// ---- UI ----

// The tutorial panel: its first child's child carries the hint, whose animator moves on to
// "step2" when the player makes a steel block.
GameObject& BuildTutorial(const LevelDefinition& level) {
  GameObject& canvas = ui::MakeCanvas("CanvasTutorial", ui::order::kTutorial);
  Image& panel = ui::MakePanel(ui::MakeSafeArea(canvas), "pnlTutorial", {0.5f, 1}, {0, -200},
                               {980, 160}, ui::palette::kCream);
  panel.raycastTarget = false;  // the hint never stands between the player and the stage
  panel.gameObject().SetTag("pnlTutorial");
  Image& bubble = ui::MakePanel(panel.gameObject(), "Bubble", {0.5f, 0.5f}, {0, 0}, {940, 120},
                                ui::palette::kWhite);
  bubble.raycastTarget = false;
  Text& hint = ui::MakeLabel(bubble.gameObject(), "Hint", level.tutorial, {0.5f, 0.5f}, {0, 0},
                             {920, 110}, 44);
  auto& animator = hint.gameObject().AddComponent<Animator>();
  animator.states = {{"step1", 0, ""}, {"step2", 0, ""}};
  animator.transitions = {{"step2", "step1", "step2"}};
  if (!level.tutorialStep2.empty()) {
    Ref<Text> label = hint.ref<Text>();
    std::string next = level.tutorialStep2;
    animator.onStateEntered.AddPersistentListener([label, next](const std::string& state) {
      if (state == "step2" && label) label->text = next;
    });
  }
  return canvas;
}

}  // namespace

PortalTags PortalTagsOf(int pairIndex) {
  static constexpr PortalTags kTags[kMaxPortalPairs] = {{"portalOrange", "portalBlue"},
                                                        {"p1", "p2"}};
  return kTags[CheckIndex(pairIndex, kMaxPortalPairs)];
}

Vector2 FeetOf(Cell cell) { return {cell.column + 0.5f, static_cast<float>(cell.row)}; }

void BuildLevel(const LevelDefinition& level) {
  BuildSoundManagers();
  // Before the runner, which clears the fade on its first frame: first frames run in the order
  // the objects were made, and the fade finds its panel on its own.
  BuildSceneFade();
  game::StageFraming& framing = BuildLevelCameras(level);
  BuildTerrain(level);
  BuildFixtures(level);
  BuildCat(FeetOf(level.cat));
  game::PlayerAnimController& runner = BuildRunner(FeetOf(level.runner), level.runnerFacesRight);
  // A level of the player's own pays no more than the shipped level that pays least.
  const bool own = game::PlayingUserLevel() != nullptr;
  const int coins = own ? std::min(level.coins, SmallestShippedReward()) : level.coins;
  runner.coinsGet = coins;
  runner.effectFireWork = BuildStageFireworks(FeetOf(level.cat));
  BuildGrid();
  FrameClearOfUi(framing, BuildLevelUi());
  FrameClearOfUi(framing, BuildElementCanvas(level.stock));
  if (!level.tutorial.empty()) FrameClearOfUi(framing, BuildTutorial(level));
  FrameClearOfUi(framing, ShowCoinBar(kLevelCoinBar));
  BuildCoinBurst();
  // The win screen's shown amount is the level's own, so the multiplier grants what its label
  // counts up to, and the burst flies that many coins.
  game::WinController& win = BuildWinPanel();
  win.amountTakeCoins = coins;
  BuildLosePanel();
  if (own) {
    // It pays once, and only its own coins: no multiplier, no gift.
    if (GameObject* multiplier = GameObject::Find("btnRewardCoinsWin"))
      multiplier->SetActive(false);
    return;
  }
  BuildGiftBox();  // every level: the others are what let a tenth level offer it again
}

int SmallestShippedReward() {
  static const int smallest = [] {
    int least = kMaxCoins;
    for (const std::string& file : ShippedLevelFiles()) {
      LevelParseResult parsed = LoadLevelFile(file);
      if (parsed.level) least = std::min(least, parsed.level->coins);
    }
    return least;
  }();
  return smallest;
}

void BuildUserLevelScene() {
  const game::UserLevelPlay* play = game::PlayingUserLevel();
  if (!play) {
    Debug::LogError("[MyLevel] no level of the player's own was chosen to play.");
    BuildBrokenLevelScene("No level was chosen.");
    return;
  }
  LevelParseResult parsed =
      ParseLevel(play->text, std::string(game::UserLevels::kFolderName) + "/" + play->id + ".txt");
  if (!parsed.level) {
    for (const LevelError& error : parsed.errors) Debug::LogError(error.ToString());
    BuildBrokenLevelScene("This level could not be loaded.");
    return;
  }
  BuildLevel(*parsed.level);
}

void BuildLevelScene(const std::string& path) {
  LevelParseResult parsed = LoadLevelFile(path);
  if (!parsed.level) {
    for (const LevelError& error : parsed.errors) Debug::LogError(error.ToString());
    BuildBrokenLevelScene("This level could not be loaded.");
    return;
  }
  BuildLevel(*parsed.level);
}

void BuildBrokenLevelScene(const std::string& message) {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& canvas = ui::MakeCanvas("CanvasMessage", ui::order::kGamePlay);
  Image& card =
      ui::MakePanel(canvas, "Message", {0.5f, 0.5f}, {0, 0}, {900, 560}, ui::palette::kCream);
  card.cornerRadius = 60;
  ui::MakeLabel(card.gameObject(), "Title", "Oops!", {0.5f, 1}, {0, -50}, {800, 120}, 88);
  ui::MakeLabel(card.gameObject(), "Text", message, {0.5f, 0.5f}, {0, 10}, {860, 120}, 48);
  // A screen with no way on must at least have a way back.
  Button& menu = ui::MakeButton(card.gameObject(), "btnMenu", "Menu", {0.5f, 0}, {0, 50},
                                {400, 130}, ui::palette::kBlue);
  menu.gameObject().AddComponent<game::LoadSceneController>().nameScene = game::kMainMenuSceneName;
  canvas.AddComponent<game::ScreenBack>().btnBack = menu.ref<Button>();
}

}  // namespace content
