// On every shipped level, a player who follows the hint alone reaches a win: from an empty board
// and from three tiles laid wrong, each hint's ghost tile is laid where it shows (or the tile it
// marks moved to where its ghost shows), the hint pressed again, and so on until the tiles win
// as laid; then Play, and the run wins. Driven headless through the harness, the checker beside
// it in processes of its own, every wait counted in frames.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "content/stage/level_builder.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"
#include "game/level/hint_controller.h"
#include "game/level/player_anim_controller.h"
#include "game/progress/hints_used.h"
#include "platform/prefs.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/web_skip.h"
#include "tools/levelcheck/level_hint.h"
#include "tools/levelcheck/placement.h"

using namespace engine;
using game::HintController;
using game::TilePlacement;
using testsupport::Harness;

namespace {

// More than any level's hints take: a tile laid or moved per press, three wrong ones at most.
constexpr int kMostPresses = 16;
// Frames of 1/60 s: a run is followed for a minute, as the checker follows it; an answer may
// take as long as the checker's budget of runs does.
constexpr int kRunFrames = 3600;
constexpr int kAnswerFrames = 2000000;

enum class Start { Empty, ThreeWrong };

struct FollowCase {
  int level;
  Start start;
};

std::string Name(const ::testing::TestParamInfo<FollowCase>& info) {
  return "level" + std::to_string(info.param.level) +
         (info.param.start == Start::Empty ? "FromNoTiles" : "FromThreeWrongTiles");
}

std::vector<FollowCase> Cases() {
  std::vector<FollowCase> cases;
  for (int level : testsupport::ShippedLevelNumbers()) {
    cases.push_back({level, Start::Empty});
    cases.push_back({level, Start::ThreeWrong});
  }
  return cases;
}

std::string At(Vector3Int cell) {
  std::ostringstream at;
  at << cell.x + 0.5f << " " << cell.y + 0.5f;
  return at.str();
}

class HintFollowTest : public ::testing::TestWithParam<FollowCase> {
 protected:
  void SetUp() override {
    PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
    if (!testsupport::SearchedLevel(GetParam().level))
      GTEST_SKIP() << "not among PAWPATH_SEARCHED_LEVELS";
    levelcheck::OfferHintsFromTheChecker({testsupport::GameBinary(), 2});
    content::LevelParseResult parsed =
        content::LoadLevelFile(content::ShippedLevelFiles()[GetParam().level - 1]);
    ASSERT_TRUE(parsed.level) << parsed.ErrorText();
    level_ = *parsed.level;
  }

  std::string Scene() const { return std::to_string(GetParam().level); }
  HintController& Hint() { return h.Find<HintController>(); }

  // Frames until the run ends; whether it won.
  bool PlayedToTheEnd(bool& died) {
    h.Do("click btnPlay");
    auto& runner = h.Find<game::PlayerAnimController>();
    for (int i = 0; i < kRunFrames && !runner.isWin && !runner.isDie; ++i) h.Do("frames 1");
    died = runner.isDie;
    return runner.isWin;
  }

  // As a new player reaches the hint: a death on the level. A level whose empty board never
  // dies (its runner goes round in circles) offers it as to a player who took a hint there.
  void ReachTheHint() {
    // Offline, a tenth level's gift box stays shut and leaves the stage to the tiles.
    h.Do("network off\nscene " + Scene() + "\nframes 40");
    bool died = false;
    ASSERT_FALSE(PlayedToTheEnd(died)) << "the empty board wins";
    if (died) {
      Ref<GameObject> before = h.Find<game::PlayerAnimController>().gameObject().ref();
      for (int i = 0; i < 1200 && before; ++i) h.Do("frames 1");
      ASSERT_FALSE(before) << "the death did not reload the level";
      h.Do("frames 40");
    } else {
      PlayerPrefs::SetInt(game::HintsUsedKey(GetParam().level), 1);
      h.Do("scene " + Scene() + "\nframes 40");
    }
    ASSERT_NE(Hint().state(), HintController::State::Hidden);
  }

  void Lay(int idObject, Vector3Int cell) {
    const char* button = idObject == 1 ? "btnBox" : idObject == 2 ? "btnSteel" : "btnBounce";
    h.Do("move " + At(cell) + "\nframes 1\nclick " + button + "\nframes 1\npress " + At(cell) +
         "\nframes 1\nrelease\nframes 1");
  }
  void Move(Vector3Int from, Vector3Int to) {
    h.Do("press " + At(from) + "\nframes 1\nmove " + At(to) + "\nframes 1\nrelease\nframes 1");
  }

  // Up to three tiles of the level's stock on the first empty cells, row by row, that no tile of
  // its solution file takes: kinds of the solution first, in its order, then any left.
  void LayThreeWrong() {
    std::string error;
    std::optional<levelcheck::Placement> solution = levelcheck::LoadSolution(
        levelcheck::SolutionPathFor(content::ShippedLevelFiles()[GetParam().level - 1]), error);
    ASSERT_TRUE(solution) << error;
    std::vector<levelcheck::TileKind> kinds;
    int left[3] = {};
    for (levelcheck::TileKind kind : levelcheck::kTileKinds)
      left[static_cast<int>(kind)] = levelcheck::StockOf(level_.stock, kind);
    auto take = [&](levelcheck::TileKind kind) {
      if (kinds.size() < 3 && left[static_cast<int>(kind)] > 0) {
        --left[static_cast<int>(kind)];
        kinds.push_back(kind);
      }
    };
    for (const levelcheck::Tile& tile : *solution) take(tile.kind);
    for (levelcheck::TileKind kind : levelcheck::kTileKinds) {
      while (kinds.size() < 3 && left[static_cast<int>(kind)] > 0) take(kind);
    }
    size_t next = 0;
    for (int r = 0; r < level_.height && next < kinds.size(); ++r) {
      for (int c = 0; c < level_.width && next < kinds.size(); ++c) {
        content::Cell cell{c, r};
        bool inSolution = false;
        for (const levelcheck::Tile& tile : *solution) inSolution |= tile.cell == cell;
        if (level_.At(cell) != content::symbol::kEmpty || inSolution) continue;
        Lay(levelcheck::PlacementOf({kinds[next++], cell}).idObject, {c, r, 0});
      }
    }
  }

  // Presses the hint and frames until it answers.
  HintController::State Answer() {
    h.Do("click btnHint");
    for (int i = 0; i < kAnswerFrames && Hint().state() == HintController::State::Thinking; ++i)
      h.Do("frames 1");
    return Hint().state();
  }

  Harness h;
  content::LevelDefinition level_;
};

TEST_P(HintFollowTest, FollowingTheHintsAloneReachesAWin) {
  ReachTheHint();
  ASSERT_FALSE(HasFatalFailure());
  if (GetParam().start == Start::ThreeWrong) LayThreeWrong();
  const int hintsBefore = game::HintsUsed(GetParam().level);
  int presses = 0;
  for (; presses < kMostPresses; ++presses) {
    HintController::State state = Answer();
    if (state == HintController::State::PlayNow) break;
    ASSERT_EQ(state, HintController::State::Shown) << "press " << presses + 1 << ": no hint";
    std::optional<TilePlacement> ghost = Hint().ghostTile();
    if (std::optional<Vector3Int> astray = Hint().tileToMove()) {
      Move(*astray, ghost ? ghost->cell
                          : Vector3Int{content::kTileFallbackCell.column,
                                       content::kTileFallbackCell.row, 0});
    } else {
      ASSERT_TRUE(ghost);
      Lay(ghost->idObject, ghost->cell);
    }
  }
  ASSERT_LT(presses, kMostPresses) << "the hints went on without the tiles winning";
  EXPECT_EQ(game::HintsUsed(GetParam().level), hintsBefore + presses + 1);
  bool died = false;
  EXPECT_TRUE(PlayedToTheEnd(died)) << (died ? "the runner died" : "the run did not end");
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, HintFollowTest, ::testing::ValuesIn(Cases()), Name);

}  // namespace
