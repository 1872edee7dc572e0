#include "tools/levelcheck/level_run.h"

#include <cmath>
#include <filesystem>
#include <regex>

#include "content/stage/level_builder.h"
#include "content/stage/stage_content.h"
#include "game/camera/camera_controller.h"
#include "game/camera/stage_framing.h"
#include "game/level/auto_destroy.h"
#include "game/level/destroy_game_object.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"
#include "game/level/parallax_back_ground.h"
#include "game/level/player_anim_controller.h"
#include "game/level/scene_game_play_controller.h"
#include "game/menus/fit_in_parent.h"
#include "game/menus/scene_names.h"
#include "platform/network.h"
#include "platform/skeleton_animation.h"
#include "platform/skeleton_graphic.h"
#include "platform/vcam.h"
#include "tools/levelcheck/loop_watch.h"

namespace levelcheck {

using namespace engine;
using content::Cell;

namespace {

constexpr float kStep = Time::kFixedDeltaTime;  // one physics step per frame
// How far around the runner's body a tile can still be met: Box2D's contact skin, with room.
constexpr float kBodyMargin = 0.15f;
constexpr float kProbeMargin = 0.05f;
// Farther than the runner goes in one step at any speed it reaches: a portal moved it.
constexpr float kPortalJump = 1.0f;

std::string DeathState(const game::PlayerAnimController& runner) {
  if (runner.dieBySpike) return "dieSpike";
  if (runner.dieByElectro) return "dieElec";
  if (runner.dieBySaw) return "dieSaw";
  if (runner.dieFall) return "dieFall";
  return "die";
}

// Records, in order of first touch, the grid cells a world rectangle has covered, and when.
class TouchMap {
 public:
  explicit TouchMap(const content::LevelDefinition& level)
      : level_(level), frames_(level.width * level.height, RunResult::kNever) {}

  void SetFrame(int frame) { frame_ = frame; }
  void Cover(float x0, float y0, float x1, float y1) {
    for (int r = static_cast<int>(std::floor(y0)); r <= static_cast<int>(std::floor(y1)); ++r) {
      for (int c = static_cast<int>(std::floor(x0)); c <= static_cast<int>(std::floor(x1)); ++c) {
        if (!level_.Contains({c, r})) continue;
        int& seen = frames_[static_cast<size_t>(r * level_.width + c)];
        if (seen != RunResult::kNever) continue;
        seen = frame_;
        order_.push_back({c, r});
      }
    }
  }
  const std::vector<Cell>& order() const { return order_; }
  std::vector<int> TakeFrames() { return std::move(frames_); }

 private:
  const content::LevelDefinition& level_;
  std::vector<int> frames_;
  std::vector<Cell> order_;
  int frame_ = 0;
};

void CoverRunner(TouchMap& touched, game::PlayerAnimController& runner) {
  Vector2 feet = runner.transform().position().xy();
  if (auto* box = runner.GetComponent<BoxCollider2D>()) {
    Vector2 half = box->size() / 2;
    Vector2 center = feet + box->offset();
    touched.Cover(center.x - half.x - kBodyMargin, center.y - half.y - kBodyMargin,
                  center.x + half.x + kBodyMargin, center.y + half.y + kBodyMargin);
  }
  Vector2 probe = runner.wallDirection->position().xy();
  touched.Cover(probe.x - kProbeMargin, probe.y - kProbeMargin, probe.x + kProbeMargin,
                probe.y + runner.distance + kProbeMargin);
}

RunnerSample SampleOf(const game::PlayerAnimController& runner) {
  return {runner.transform().position().xy(), runner.moveForward,
          runner.rb ? runner.rb->velocity().y : 0.0f};
}

// Ledges that fade and gates that open change the stage during a run: until the last of them
// has gone, a turn made twice or a pause proves nothing.
bool StageStillChanging() {
  return FindObjectOfType<game::DestroyGameObject>() || FindObjectOfType<game::AutoDestroy>();
}

// A world rectangle.
struct Area {
  float x0, y0, x1, y1;
  bool Meets(const Area& other, float margin) const {
    return x0 <= other.x1 + margin && other.x0 <= x1 + margin && y0 <= other.y1 + margin &&
           other.y0 <= y1 + margin;
  }
};

Area AreaOf(const BoxCollider2D& box) {
  Vector3 scale = box.transform().lossyScale();
  Vector2 half{box.size().x * std::abs(scale.x) / 2, box.size().y * std::abs(scale.y) / 2};
  Vector2 center =
      box.transform().position().xy() + Vector2{box.offset().x * scale.x, box.offset().y * scale.y};
  return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
}

// A copy of a tile, its colliders off, that makes the test a held tile makes before it rests on
// a cell: its two check lines against everything else.
class PlacementProbe {
 public:
  explicit PlacementProbe(TileKind kind)
      : probe_(Resources::Instantiate(TemplateOf(kind))),
        drag_(probe_.GetComponent<game::DragDropTile>()) {
    for (BoxCollider2D* box : probe_.GetComponents<BoxCollider2D>()) box->SetEnabled(false);
  }
  ~PlacementProbe() { Destroy(probe_); }
  PlacementProbe(const PlacementProbe&) = delete;
  PlacementProbe& operator=(const PlacementProbe&) = delete;

  bool Free(Cell cell) {
    if (!drag_) return false;
    StandAt(cell);
    return !Physics2D::Linecast(At(0), At(1)) && !Physics2D::Linecast(At(2), At(3));
  }

  // Where the check lines of the test at a cell lie, measured from the cell's corner.
  Area LinesFromCorner() {
    if (!drag_) return {0, 0, 0, 0};
    StandAt({0, 0});
    Area lines{At(0).x, At(0).y, At(0).x, At(0).y};
    for (int i = 1; i < 4; ++i) {
      lines = {std::min(lines.x0, At(i).x), std::min(lines.y0, At(i).y),
               std::max(lines.x1, At(i).x), std::max(lines.y1, At(i).y)};
    }
    return lines;
  }

 private:
  void StandAt(Cell cell) {
    probe_.transform().SetPosition(
        {static_cast<float>(cell.column), cell.row + drag_->posTouchObj, 0});
  }
  Vector2 At(int i) const { return drag_->posCheckPlace[i]->position().xy(); }

  GameObject& probe_;
  game::DragDropTile* drag_;
};

// Tests again the free cells whose check lines come near a tile's collider.
void RetestNear(const Area& collider, const Area& lines, const content::LevelDefinition& level,
                PlacementProbe& probe, std::vector<bool>& free) {
  // Box2D's skin around a polygon, with room to spare.
  constexpr float kMargin = 0.1f;
  int c0 = std::max(0, static_cast<int>(std::floor(collider.x0 - lines.x1 - kMargin)));
  int c1 = std::min(level.width - 1, static_cast<int>(std::ceil(collider.x1 - lines.x0 + kMargin)));
  int r0 = std::max(0, static_cast<int>(std::floor(collider.y0 - lines.y1 - kMargin)));
  int r1 =
      std::min(level.height - 1, static_cast<int>(std::ceil(collider.y1 - lines.y0 + kMargin)));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      Area cellLines{c + lines.x0, r + lines.y0, c + lines.x1, r + lines.y1};
      std::vector<bool>::reference cell = free[r * level.width + c];
      if (cell && cellLines.Meets(collider, kMargin)) cell = probe.Free({c, r});
    }
  }
}

// No pointer takes part in a direct run; the pointer replay that confirms a win has it back.
class NoPointerOver {
 public:
  explicit NoPointerOver(Engine& engine) : engine_(engine) { engine_.SetPointerOverEnabled(false); }
  ~NoPointerOver() { engine_.SetPointerOverEnabled(true); }
  NoPointerOver(const NoPointerOver&) = delete;
  NoPointerOver& operator=(const NoPointerOver&) = delete;

 private:
  Engine& engine_;
};

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win:
      return "win";
    case Outcome::Died:
      return "died";
    case Outcome::Looped:
      return "goes round in circles";
    case Outcome::TimeUp:
      return "time up";
  }
  return "?";
}

int LevelNumberOf(const std::string& path) {
  static const std::regex kName(R"(level([0-9]{1,6})\.txt)");
  std::smatch match;
  std::string name = std::filesystem::path(path).filename().string();
  return std::regex_match(name, match, kName) ? std::stoi(match[1]) : 1;
}

LevelRun::LevelRun(content::LevelDefinition level, int levelNumber)
    : level_(std::move(level)),
      sceneName_(game::LevelSceneName(levelNumber)),
      engine_(std::make_unique<Engine>()),
      networkBefore_(Network::reachabilityOverride()) {
  // Asked on every level load (by the reward offers and the gift box), the machine's answer
  // costs a walk of its network interfaces each run, and it would make the check depend on the
  // machine. The level is checked as a player with a network meets it.
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  content::RegisterStageContent(*engine_);
  engine_->RegisterScene(sceneName_, [this] { content::BuildLevel(level_); });
}

LevelRun::~LevelRun() { Network::SetReachabilityOverride(networkBefore_); }

std::vector<GameObject*> LevelRun::Load(const Placement& placement) {
  engine_->LoadSceneNow(engine_->BuildIndexOf(sceneName_));
  // The cameras frame the stage and zoom in on a win; they never touch the runner, yet they cost
  // more than the physics each frame (the win camera looks for the runner, the framing measures
  // the UI). A direct run goes without them; the pointer replay that confirms a win keeps them.
  for (auto* camera : FindObjectsOfType<game::CameraController>()) camera->SetEnabled(false);
  for (auto* driver : FindObjectsOfType<VirtualCameraDriver>()) driver->SetEnabled(false);
  for (auto* framing : FindObjectsOfType<game::StageFraming>()) framing->SetEnabled(false);
  // The UI's cards refit themselves to their parents every frame, which costs a sixth of a run.
  for (auto* fit : FindObjectsOfType<game::FitInParent>()) fit->SetEnabled(false);
  // Likewise the drifting backdrop and the element buttons, which only count and follow the
  // pointer: no pointer moves in a direct run, and neither touches the stage.
  for (auto* backdrop : FindObjectsOfType<game::ParallaxBackGround>()) backdrop->SetEnabled(false);
  for (auto* button : FindObjectsOfType<game::ElementBtnController>()) button->SetEnabled(false);
  std::vector<GameObject*> tiles;
  for (const Tile& tile : placement) {
    tiles.push_back(&Resources::Instantiate(
        TemplateOf(tile.kind),
        {static_cast<float>(tile.cell.column), static_cast<float>(tile.cell.row), 0}));
  }
  return tiles;
}

// The empty board's free cells are the same in every run, so they are tested once; in a later
// run only the cells whose check lines come near one of its tiles are tested again.
void LevelRun::MarkFreeCells(const std::vector<GameObject*>& tiles) {
  bool known = emptyBoardFree_.has_value();
  if (known) free_ = *emptyBoardFree_;
  for (TileKind kind : kTileKinds) {
    std::vector<bool>& free = free_[static_cast<int>(kind)];
    if (!known) free.assign(level_.width * level_.height, false);
    if (StockOf(level_.stock, kind) == 0) continue;
    PlacementProbe probe(kind);
    if (!known) {
      for (int r = 0; r < level_.height; ++r) {
        for (int c = 0; c < level_.width; ++c) free[r * level_.width + c] = probe.Free({c, r});
      }
      continue;
    }
    Area lines = probe.LinesFromCorner();
    for (GameObject* tile : tiles) {
      for (BoxCollider2D* box : tile->GetComponentsInChildren<BoxCollider2D>()) {
        RetestNear(AreaOf(*box), lines, level_, probe, free);
      }
    }
  }
  if (tiles.empty()) emptyBoardFree_ = free_;
}

RunResult LevelRun::Run(const Placement& placement, RunLimits limits) {
  ++runs_;
  RunResult result;
  NoPointerOver noPointer(*engine_);
  std::vector<GameObject*> tiles = Load(placement);
  engine_->RunFrame(kStep);
  // Once they have started: the skeletons only pose what is drawn (nothing in the level waits on
  // an animation), and a resting tile only follows the pointer, which never moves here. Between
  // them they cost a fifth of every frame.
  for (auto* skeleton : FindObjectsOfType<SkeletonAnimation>()) skeleton->SetEnabled(false);
  for (auto* skeleton : FindObjectsOfType<SkeletonGraphic>()) skeleton->SetEnabled(false);
  for (auto* tile : FindObjectsOfType<game::DragDropTile>()) tile->SetEnabled(false);
  MarkFreeCells(tiles);
  for (float t = kStep; t < limits.settle; t += kStep) engine_->RunFrame(kStep);

  auto* controller = FindObjectOfType<game::SceneGamePlayController>();
  auto* runner = FindObjectOfType<game::PlayerAnimController>();
  if (!controller || !runner) throw EngineError("The level has no runner or no level controller.");
  controller->PlayGame();
  Ref<game::PlayerAnimController> handle = runner->ref<game::PlayerAnimController>();
  Vector2 cat = content::FeetOf(level_.cat);

  TouchMap touched(level_);
  LoopWatch loops;
  loops.Start(SampleOf(*runner));
  bool timed = !level_.fadingLedges.empty() || !level_.gates.empty();
  CoverRunner(touched, *runner);
  result.closestToCat = (runner->transform().position().xy() - cat).magnitude();
  Vector2 feet = runner->transform().position().xy();
  int frames = static_cast<int>(std::lround(limits.seconds / kStep));
  for (int frame = 1; frame <= frames; ++frame) {
    engine_->RunFrame(kStep);
    game::PlayerAnimController* r = handle.get();
    if (!r) throw EngineError("The runner vanished during a run.");
    touched.SetFrame(frame);
    CoverRunner(touched, *r);
    result.seconds = frame * kStep;
    Vector2 now = r->transform().position().xy();
    float step = (now - feet).magnitude();
    if (step < kPortalJump) result.travel += step;
    feet = now;
    result.closestToCat =
        std::min(result.closestToCat, (r->transform().position().xy() - cat).magnitude());
    if (r->isWin) {
      result.outcome = Outcome::Win;
      break;
    }
    if (r->isDie) {
      result.outcome = Outcome::Died;
      result.cause = DeathState(*r);
      break;
    }
    if (timed && StageStillChanging()) {
      loops = LoopWatch();
      loops.Start(SampleOf(*r));
    } else if (loops.Repeats(SampleOf(*r))) {
      result.outcome = Outcome::Looped;
      break;
    }
  }
  for (TileKind kind : kTileKinds) {
    const std::vector<bool>& free = free_[static_cast<int>(kind)];
    for (Cell cell : touched.order()) {
      if (free[cell.row * level_.width + cell.column]) {
        result.reachable[static_cast<int>(kind)].push_back(cell);
      }
    }
  }
  result.touchFrame = touched.TakeFrames();
  return result;
}

}  // namespace levelcheck
