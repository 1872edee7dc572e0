// Tiles that survive a death: the level comes back with the tiles laid before Play, on their
// cells, and the stock as it stood with them laid; every other way into the level starts it
// empty.

#include "game/level/kept_tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"
#include "game/level/player_anim_controller.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// The runner walks right onto the spike; the cat is behind it, so a box at (9, 1) turns it home.
// Past level 11, so the double-tiles reward is offered.
constexpr const char* kLevel = "212";
constexpr const char* kLevelText =
    "coins: 100\n"
    "stock: box 2, steel 1, bounce 1\n"
    "grid:\n"
    "#............#\n"
    "#............#\n"
    "#..@....>..^.#\n"
    "##############\n";

struct Placed {
  std::string tile;  // the template's name
  int column, row;
  // Spelled out: the browser build's standard library has no three-way comparison of strings.
  bool operator==(const Placed&) const = default;
  bool operator<(const Placed& other) const {
    return std::tie(tile, column, row) < std::tie(other.tile, other.column, other.row);
  }
};

void PrintTo(const Placed& p, std::ostream* os) {
  *os << p.tile << " (" << p.column << ", " << p.row << ")";
}

using Stock = std::map<std::string, int>;  // by element button
const Stock kSceneStock{{"btnBounce", 1}, {"btnBox", 2}, {"btnSteel", 1}};

// Public: the table's cases play the level through it.
class KeptTilesTest : public ::testing::Test {
 public:
  KeptTilesTest() {
    Debug::SetTerminalEnabled(false);
    leveltest::RegisterLevel(h, kLevel, kLevelText);
    h.Do(std::string("network on\nscene ") + kLevel + "\nframes 40");
  }

  static std::string At(int column, int row) {
    std::ostringstream at;
    at << column + 0.5f << " " << row + 0.5f;
    return at.str();
  }
  // A tile out of its button, let go on the cell.
  void Lay(const char* button, int column, int row) {
    const std::string at = At(column, row);
    h.Do("move " + at + "\nframes 1\nclick " + button + "\nframes 1\npress " + at +
         "\nframes 1\nrelease\nframes 1");
  }
  void Move(int fromColumn, int fromRow, int toColumn, int toRow) {
    h.Do("press " + At(fromColumn, fromRow) + "\nframes 1\nmove " + At(toColumn, toRow) +
         "\nframes 1\nrelease\nframes 1");
  }
  // Runs the script, then frames until the level has been built again.
  void ThenTheLevelAgain(const std::string& script) {
    Ref<GameObject> level = h.Find<game::PlayerAnimController>().gameObject().ref();
    h.Do(script);
    for (int i = 0; i < 600 && level; ++i) h.Do("frames 1");
    ASSERT_FALSE(level) << "the level did not come again";
  }
  void PlayAndDie() { ThenTheLevelAgain("click btnPlay\nwait report /runner/isDie = true 600"); }

  std::vector<Placed> Tiles() {
    std::vector<Placed> tiles;
    for (auto* tile : FindObjectsOfType<game::DragDropTile>()) {
      Vector3Int cell = tile->PlacedCell();
      tiles.push_back({std::string(tile->gameObject().name()), cell.x, cell.y});
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
  }
  // The shown buttons' stock; a hidden one is missing.
  Stock Shown() {
    Stock stock;
    for (auto* button : FindObjectsOfType<game::ElementBtnController>()) {
      stock[std::string(button->gameObject().name())] = button->counterPress;
    }
    return stock;
  }

  Harness h;
};

struct KeptCase {
  const char* name;
  std::function<void(KeptTilesTest&)> play;  // from the level's first frames to the one after
  std::vector<Placed> tiles;
  Stock stock;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptTilesTable : public KeptTilesTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptTilesTable, TheLevelComesBackWithTheTilesAtPlayOnlyAfterADeath) {
  const KeptCase& c = GetParam();
  c.play(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Tiles(), c.tiles);
  EXPECT_EQ(Shown(), c.stock);
  EXPECT_EQ(h.Find<game::PlayerAnimController>().currentState, "idle") << "a fresh run";
  for (auto* tile : FindObjectsOfType<game::DragDropTile>()) {
    EXPECT_FALSE(tile->selected) << "put back resting, as if let go";
    for (auto& effect : tile->effectPlace) EXPECT_TRUE(effect->activeSelf()) << "its shadow shows";
  }
}

// Three tiles, one of each kind: the steel and the pad use up their stock.
void LayOneOfEach(KeptTilesTest& t) {
  t.Lay("btnBox", 5, 1);
  t.Lay("btnSteel", 6, 2);
  t.Lay("btnBounce", 1, 1);
}

// The tiles laid and brought back by a death, the next run under way, then `way` out of the level
// and into it again.
std::function<void(KeptTilesTest&)> LeavingAfterADeath(std::string way) {
  return [way](KeptTilesTest& t) {
    LayOneOfEach(t);
    t.PlayAndDie();
    t.ThenTheLevelAgain("click btnPlay\nframes 5\n" + way);
  };
}

const std::vector<Placed> kOneOfEach{{"Bounce-Jump", 1, 1}, {"Box", 5, 1}, {"Steel", 6, 2}};
const Stock kStockWithOneOfEach{{"btnBounce", 0}, {"btnBox", 1}, {"btnSteel", 0}};
const std::vector<Placed> kOneBox{{"Box", 5, 1}};
const Stock kStockWithOneBox{{"btnBounce", 1}, {"btnBox", 1}, {"btnSteel", 1}};
const Stock kRewardedStockWithOneBox{{"btnBounce", 3}, {"btnBox", 3}, {"btnSteel", 3}};

INSTANTIATE_TEST_SUITE_P(
    Ways, KeptTilesTable,
    ::testing::Values(
        // Buttons emptied before Play still show, at 0: they showed when the level started.
        KeptCase{"DeathWithTilesPlaced",
                 [](KeptTilesTest& t) {
                   LayOneOfEach(t);
                   t.PlayAndDie();
                 },
                 kOneOfEach, kStockWithOneOfEach},
        KeptCase{"TwoDeathsInARow",
                 [](KeptTilesTest& t) {
                   LayOneOfEach(t);
                   t.PlayAndDie();
                   t.PlayAndDie();
                 },
                 kOneOfEach, kStockWithOneOfEach},
        KeptCase{"ATileMovedDuringTheRunGoesBack",
                 [](KeptTilesTest& t) {
                   t.Lay("btnBox", 5, 1);
                   t.h.Do("click btnPlay");
                   t.Move(5, 1, 4, 2);
                   ASSERT_EQ(t.Tiles(), (std::vector<Placed>{{"Box", 4, 2}}));
                   t.ThenTheLevelAgain("wait report /runner/isDie = true 600");
                 },
                 kOneBox, kStockWithOneBox},
        KeptCase{"ATileMadeDuringTheRunIsUndoneAndItsStockComesBack",
                 [](KeptTilesTest& t) {
                   t.Lay("btnBox", 5, 1);
                   t.h.Do("click btnPlay");
                   t.Lay("btnBox", 4, 2);
                   ASSERT_EQ(t.Shown()["btnBox"], 0);
                   t.ThenTheLevelAgain("wait report /runner/isDie = true 600");
                 },
                 kOneBox, kStockWithOneBox},
        // The reward's two extra tiles a button come back once, whenever they were taken.
        KeptCase{"TheRewardTakenBeforePlayIsKeptOnce",
                 [](KeptTilesTest& t) {
                   t.Lay("btnBox", 5, 1);
                   t.h.Do("click btnX2Element\nframes 1");
                   t.PlayAndDie();
                 },
                 kOneBox, kRewardedStockWithOneBox},
        KeptCase{"TheRewardTakenDuringTheRunIsKeptOnce",
                 [](KeptTilesTest& t) {
                   t.Lay("btnBox", 5, 1);
                   t.h.Do("click btnPlay\nframes 5\nclick btnX2Element\nframes 1");
                   t.ThenTheLevelAgain("wait report /runner/isDie = true 600");
                 },
                 kOneBox, kRewardedStockWithOneBox},
        KeptCase{"RetryFromThePauseCardAfterADeath",
                 LeavingAfterADeath("click btnPause\nframes 1\nclick btnRestart"),
                 {},
                 kSceneStock},
        KeptCase{
            "RetryOnTheLevelAfterADeath", LeavingAfterADeath("click btnReset"), {}, kSceneStock},
        KeptCase{"TheLevelSelectAndBackAfterADeath",
                 LeavingAfterADeath("click btnPause\nframes 1\nclick btnBackGame\n"
                                    "wait report /scene = SelectLevel 60\nscene " +
                                    std::string(kLevel)),
                 {},
                 kSceneStock},
        // A death, the kept box moved onto the winning cell, a win, then the win panel's Restart.
        KeptCase{"AWinThenRestart",
                 [](KeptTilesTest& t) {
                   t.Lay("btnBox", 1, 1);
                   t.PlayAndDie();
                   ASSERT_EQ(t.Tiles(), (std::vector<Placed>{{"Box", 1, 1}}));
                   t.Move(1, 1, 9, 1);
                   t.ThenTheLevelAgain(
                       "click btnPlay\nwait report /runner/isWin = true 600\n"
                       "wait inspect pnlWin /scale/0 = 1 600\nclick btnRestart");
                 },
                 {},
                 kSceneStock}),
    [](const auto& info) { return std::string(info.param.name); });

// The death has asked for its reload and kept the tiles for it, but another load comes first:
// the level entered after that starts empty, the kept tiles were for the reload alone.
TEST_F(KeptTilesTest, TilesKeptForAReloadThatAnotherLoadReplacedAreNeverPutBack) {
  LayOneOfEach(*this);
  h.Do("click btnPlay\nwait report /runner/isDie = true 600");
  for (int i = 0; i < 600 && !FindObjectOfType<game::KeptTiles>(); ++i) h.Do("frames 1");
  ASSERT_TRUE(FindObjectOfType<game::KeptTiles>()) << "the death kept nothing";
  h.Do(std::string("scene SelectLevel\nscene ") + kLevel + "\nframes 1");
  EXPECT_EQ(Tiles(), std::vector<Placed>{});
  EXPECT_EQ(Shown(), kSceneStock);
}

}  // namespace
