// The editor's live proof with the checker beside the game: small levels drawn through the
// driver as a player draws them, and the proof line's verdict once the check is done. Every wait
// is counted in frames: the editor polls the check once a frame and never waits for it.

#include <gtest/gtest.h>

#include <string>

#include "content/editor/editor_controller.h"
#include "game/progress/user_levels.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/web_skip.h"
#include "tools/levelcheck/draft_proof_check.h"

using content::editor::EditorController;
using content::editor::LiveProof;
using testsupport::Harness;

namespace {

// Frames of 1/60 s: far more than the checker takes on these few runs on a busy machine.
constexpr int kMostFrames = 2000000;

// The editor's fresh draft (air over a floor, one box) with the runner at (1, 1) and the cat at
// (8, 1), then `more`.
const std::string kRunnerAndCat = "scene Editor\nframes 1\nedit 1,1 >\nedit 8,1 @\n";

class DraftProofTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
    levelcheck::OfferDraftProofsFromTheChecker({testsupport::GameBinary(), 1});
  }
  void TearDown() override { content::editor::SetDraftProofs(nullptr); }

  const LiveProof& Proof() { return h.Find<EditorController>().proof(); }

  // Frames until the proof has its verdict; what the proof line then says.
  std::string Verdict() {
    int frames = 0;
    while (Proof().stage() == LiveProof::Stage::Checking && frames++ < kMostFrames) {
      h.engine.RunFrame(1.0f / 60);
    }
    EXPECT_EQ(Proof().stage(), LiveProof::Stage::Done);
    return h.Object("ProofLine").GetComponent<engine::Text>()->text;
  }

  Harness h;
};

TEST_F(DraftProofTest, ALevelTheRunnerWinsAloneAsksForAnObstacle) {
  h.Do(kRunnerAndCat);
  EXPECT_EQ(Verdict(), "Won with no tiles: add an obstacle");
}

TEST_F(DraftProofTest, ALevelNoTileCanWinIsNotWinnable) {
  // A wall turns the runner back to the open edge; a gap in the floor beyond it.
  h.Do(kRunnerAndCat + "edit 4,0 erase\nedit 3,1 #");
  EXPECT_EQ(Verdict(), "Not winnable");
}

TEST_F(DraftProofTest, AWinnableLevelSaysHowFewTilesWinAndInHowManyWays) {
  h.Do(kRunnerAndCat + "edit 4,0 erase\nstock box 0\nstock steel 1\nstock bounce 1");
  EXPECT_EQ(Verdict(), "Winnable with 1 of your 2 tiles — 9 answers");
  EXPECT_EQ(Proof().verdict()->answers, 9);
  EXPECT_TRUE(Proof().verdict()->answersComplete);
}

TEST_F(DraftProofTest, ANewEditCancelsTheCheckBeforeAndIsProvenItself) {
  h.Do(kRunnerAndCat);
  ASSERT_EQ(Proof().stage(), LiveProof::Stage::Checking);
  h.Do("edit 4,0 erase\nedit 3,1 #");  // before a frame could bring the first verdict
  EXPECT_EQ(Verdict(), "Not winnable");
}

TEST_F(DraftProofTest, ADraftThatBreaksARuleIsNotCheckedUntilItIsFixed) {
  h.Do(kRunnerAndCat + "edit 1,0 erase");  // the runner in the air
  EXPECT_EQ(Proof().stage(), LiveProof::Stage::Blocked);
  h.Do("frames 30");
  EXPECT_EQ(h.Object("ProofLine").GetComponent<engine::Text>()->text, "Fix the marked cells first");
  h.Do("undo");
  EXPECT_EQ(Verdict(), "Won with no tiles: add an obstacle");
}

TEST_F(DraftProofTest, WhileItChecksTheLineCountsTheRuns) {
  h.Do(kRunnerAndCat + "edit 4,0 erase\nstock box 0\nstock steel 1\nstock bounce 1");
  EXPECT_EQ(h.Object("ProofLine").GetComponent<engine::Text>()->text, "Still checking… 0 runs");
}

// Saved before the check is done, the level is proven when the check wins it: a player who draws
// and saves at once finds it proven in My levels.
TEST_F(DraftProofTest, ALevelSavedWhileTheCheckRunsIsProvenWhenTheCheckerWinsIt) {
  h.Do(kRunnerAndCat + "edit 4,0 erase\nstock box 0\nstock steel 1\nstock bounce 1");
  h.Do("click btnSave");
  ASSERT_EQ(game::UserLevels::List().size(), 1u);
  EXPECT_FALSE(game::UserLevels::List()[0].proven) << "saved while the check still ran";
  ASSERT_EQ(Verdict(), "Winnable with 1 of your 2 tiles — 9 answers");
  EXPECT_TRUE(game::UserLevels::List()[0].proven);
}

// A win found for a draft changed since the Save proves the draft, not the level saved before.
TEST_F(DraftProofTest, AWinForADraftChangedSinceTheSaveLeavesTheSavedLevelUnproven) {
  h.Do(kRunnerAndCat + "edit 4,0 erase\nstock box 0\nstock steel 1\nstock bounce 1");
  h.Do("click btnSave\nstock steel 2");
  ASSERT_EQ(game::UserLevels::List().size(), 1u);
  ASSERT_TRUE(Verdict().starts_with("Winnable")) << Verdict();
  EXPECT_FALSE(game::UserLevels::List()[0].proven);
}

// A script draws a level from the fresh draft to a proven one, as a player's taps would, and
// waits for the verdict frame by frame.
TEST_F(DraftProofTest, AScriptDrawsALevelFromNothingToWinnable) {
  h.Do(
      "scene Editor\nframes 1\n"
      "size 8 5\n"
      "edit 0,0:7,0 #\n"      // the floor
      "edit 3,0:4,0 erase\n"  // a gap in it
      "edit 1,1 >\n"          // the runner facing the gap
      "edit 6,1 @\n"          // the cat beyond it
      "edit 7,1:7,4 #\n"      // a wall behind the cat
      "stock box 0\nstock steel 2\n"
      "wait report /editor/proof/state != checking 216000\n");
  nlohmann::json editor = h.Report()["editor"];
  EXPECT_EQ(editor["problems"], nlohmann::json::array());
  EXPECT_EQ(editor["proof"]["state"], "winnable");
  EXPECT_TRUE(editor["proof"]["words"].get<std::string>().starts_with("Winnable with "))
      << editor["proof"]["words"];
}

}  // namespace
