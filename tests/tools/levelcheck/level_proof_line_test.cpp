// The proof line of a level of the player's own, from the real checker run beside the game: it
// says the level is being checked while the game goes on, then what the checker found; a proof
// found is kept with the level, and no proof is kept for a level with no win.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/level_format/level_file.h"
#include "game/level/level_proof.h"
#include "game/level/user_level_play.h"
#include "game/level/user_level_proof.h"
#include "game/menus/scene_names.h"
#include "game/progress/user_levels.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/web_skip.h"
#include "tools/levelcheck/level_proof_check.h"

using namespace engine;
using game::UserLevelProof;

namespace proofline {
namespace {

constexpr float kFrame = 1.0f / 60;

// A wall to the top of the grid between the runner and the cat: no box gets the runner over.
const std::string kNoWin =
    "coins: 100\nstock: box 1\n\ngrid:\n#......#...#\n#......#...#\n#..>...#.@.#\n############\n";

std::string LevelOneText() {
  std::ifstream in(content::ShippedLevelFiles().at(0), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelProofLineTest : public ::testing::Test {
 protected:
  LevelProofLineTest() {
    Debug::SetTerminalEnabled(false);
    levelcheck::OfferProofsFromTheChecker({testsupport::GameBinary(), 2});
  }
  ~LevelProofLineTest() override { game::SetLevelProofs(nullptr); }

  void Open(const std::string& id) {
    ASSERT_TRUE(game::ChooseUserLevel(id, game::kMyLevelsSceneName));
    h.Do(std::string("scene ") + game::kUserLevelSceneName + "\nframes 1");
  }
  std::string Line() { return h.Object("ProofLine").GetComponent<Text>()->text; }
  // Frames run until the check answers, however long the checker takes.
  std::string Answer() {
    while (Line() == UserLevelProof::kChecking) h.engine.RunFrame(kFrame);
    return Line();
  }

  testsupport::Harness h;
};

TEST_F(LevelProofLineTest, AWinnableLevelIsProvenBesideTheGameAndStaysProven) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  auto id = game::UserLevels::Add(LevelOneText());
  ASSERT_TRUE(id);
  Open(*id);
  EXPECT_EQ(Line(), UserLevelProof::kChecking) << "the first frame waits for no check";
  EXPECT_EQ(Answer(), UserLevelProof::kProven);
  EXPECT_TRUE(game::UserLevels::Find(*id)->proven);
  Open(*id);
  EXPECT_EQ(Line(), UserLevelProof::kProven) << "known at once, not checked again";
}

TEST_F(LevelProofLineTest, ALevelWithNoWinSaysSoAndIsNotProven) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  auto id = game::UserLevels::Add(kNoWin);
  ASSERT_TRUE(id);
  Open(*id);
  EXPECT_EQ(Answer(), UserLevelProof::kNoWin);
  EXPECT_FALSE(game::UserLevels::Find(*id)->proven);
}

}  // namespace
}  // namespace proofline
