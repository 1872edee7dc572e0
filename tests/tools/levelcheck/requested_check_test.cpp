#include "tools/levelcheck/requested_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/levelcheck/two_gaps_level.h"
#include "tools/levelcheck/solver.h"

using namespace levelcheck;

namespace {

CheckVerdict CheckTwoGaps(Placement placed, int budget = 20000) {
  return RunRequestedCheck({kTwoGaps, 1, std::move(placed), budget}, 1);
}

TEST(RequestedCheckTest, AnswersKeepTheTilesAlreadyPlaced) {
  // From an empty board the fewest is the box at 3 and a steel block at 6.
  CheckVerdict fresh = CheckTwoGaps({});
  ASSERT_EQ(fresh.outcome, CheckOutcome::Winnable) << fresh.reason;
  EXPECT_EQ(fresh.tiles, 2);
  EXPECT_EQ(fresh.stock, 3);
  EXPECT_EQ(fresh.solution, (Placement{{TileKind::Box, {3, 1}}, {TileKind::Steel, {6, 1}}}));

  // A steel block in the first gap leaves the box and the other steel block for the second.
  CheckVerdict steelFirst = CheckTwoGaps({{TileKind::Steel, {3, 1}}});
  ASSERT_EQ(steelFirst.outcome, CheckOutcome::Winnable) << steelFirst.reason;
  EXPECT_EQ(steelFirst.tiles, 2);
  EXPECT_EQ(steelFirst.solution, (Placement{{TileKind::Steel, {3, 1}}, {TileKind::Box, {6, 1}}}));

  // A box on the floor between the gaps turns the runner back: only the two steel blocks
  // are left, and the box stays where the player put it in every answer.
  CheckVerdict boxInTheWay = CheckTwoGaps({{TileKind::Box, {4, 2}}});
  EXPECT_NE(boxInTheWay.outcome, CheckOutcome::Winnable);
  for (const Tile& tile : boxInTheWay.solution) EXPECT_NE(tile.kind, TileKind::Box);
}

TEST(RequestedCheckTest, PlacedTilesThatWinAlreadyAreTheOneAnswer) {
  Placement winning{{TileKind::Box, {3, 1}}, {TileKind::Steel, {6, 1}}};
  CheckVerdict verdict = CheckTwoGaps({winning[1], winning[0]});
  ASSERT_EQ(verdict.outcome, CheckOutcome::Winnable) << verdict.reason;
  EXPECT_EQ(verdict.solution, winning);
  EXPECT_EQ(verdict.answers, 1);
  EXPECT_TRUE(verdict.answersComplete);
  EXPECT_EQ(verdict.runs, 1);
}

TEST(RequestedCheckTest, ARequestThatDoesNotFitItsLevelFailsSayingWhy) {
  struct Case {
    const char* what;
    CheckRequest request;
    const char* says;
  } cases[] = {
      {"a level with errors", {"coins: 1\ngrid:\n#..#\n", 1, {}, 5}, "the level has errors"},
      {"a tile off this grid", {kTwoGaps, 1, {{TileKind::Box, {14, 1}}}, 5}, "off the grid"},
      {"two tiles on one cell",
       {kTwoGaps, 1, {{TileKind::Box, {3, 1}}, {TileKind::Steel, {3, 1}}}, 5},
       "share a cell"},
      {"more of a kind than its stock",
       {kTwoGaps, 1, {{TileKind::Bounce, {3, 1}}}, 5},
       "more bounce tiles"},
  };
  for (const Case& c : cases) {
    CheckVerdict verdict = RunRequestedCheck(c.request, 1);
    EXPECT_EQ(verdict.outcome, CheckOutcome::Failed) << c.what;
    EXPECT_NE(verdict.reason.find(c.says), std::string::npos) << c.what << ": " << verdict.reason;
    EXPECT_EQ(verdict.runs, 0) << c.what;
  }
}

TEST(RequestedCheckTest, ServingSendsProgressAfterEveryRunAndTheVerdictLast) {
  std::vector<std::string> sent;
  ServeCheck(EncodeRequest({kTwoGaps, 1, {}, 20000}), 1,
             [&](const std::string& message) { sent.push_back(message); });
  ASSERT_GE(sent.size(), 2u);
  std::string error;
  std::optional<CheckMessage> last = DecodeMessage(sent.back(), error);
  ASSERT_TRUE(last && last->verdict) << sent.back();
  EXPECT_EQ(last->verdict->outcome, CheckOutcome::Winnable);
  // With one worker, the runs are counted one by one as each ends.
  ASSERT_EQ(sent.size(), static_cast<size_t>(last->verdict->runs) + 1);
  for (size_t i = 0; i + 1 < sent.size(); ++i) {
    std::optional<CheckMessage> message = DecodeMessage(sent[i], error);
    ASSERT_TRUE(message && message->progress) << sent[i];
    EXPECT_EQ(message->progress->runs, static_cast<int>(i) + 1);
    EXPECT_EQ(message->progress->budget, 20000);
  }
}

TEST(RequestedCheckTest, ARequestThatDoesNotReadIsAnsweredWithOneFailedVerdict) {
  std::vector<std::string> sent;
  ServeCheck("{\"level\": 5}", 1, [&](const std::string& message) { sent.push_back(message); });
  ASSERT_EQ(sent.size(), 1u);
  std::string error;
  std::optional<CheckMessage> message = DecodeMessage(sent[0], error);
  ASSERT_TRUE(message && message->verdict) << sent[0];
  EXPECT_EQ(message->verdict->outcome, CheckOutcome::Failed);
  EXPECT_NE(message->verdict->reason.find("the request is refused"), std::string::npos);
}

}  // namespace
