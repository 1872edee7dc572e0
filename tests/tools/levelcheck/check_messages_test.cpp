/*
 * Sends check requests, verdicts and progress through their text encoding and back, then hands the
 * decoders text they have to refuse. DecodeRequest gives a request or nothing, with the reason in
 * error. DecodeMessage reads the other direction, where one message carries either progress or a
 * verdict, so the tests look at which of the two is set before using it.
 */
#include "tools/levelcheck/check_messages.h"

#include <gtest/gtest.h>

using namespace levelcheck;

namespace {

TEST(CheckMessagesTest, ARequestAndAVerdictReadBackAsTheyWere) {
  // The quotes, backslash, newlines and letters outside ASCII all have to survive the escaping
  // that JSON asks for.
  CheckRequest request{"coins: 1\ngrid:\n\"quoted\" \\ ünï\n",
                       12,
                       {{TileKind::Steel, {6, 1}}, {TileKind::Bounce, {15, 13}}},
                       345,
                       true};
  std::string error;
  std::optional<CheckRequest> read = DecodeRequest(EncodeRequest(request), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->levelText, request.levelText);
  EXPECT_EQ(read->levelNumber, 12);
  EXPECT_EQ(read->placed, request.placed);
  EXPECT_EQ(read->budget, 345);
  EXPECT_TRUE(read->countAnswers);

  // The numbers 2, 3, 4 and 17 all differ, so two fields swapped on the way would make the
  // comparison below fail.
  CheckVerdict verdict{CheckOutcome::Winnable,
                       2,
                       3,
                       4,
                       true,
                       {{TileKind::Box, {3, 1}}, {TileKind::Steel, {6, 1}}},
                       17,
                       ""};
  std::optional<CheckMessage> message = DecodeMessage(EncodeVerdict(verdict), error);
  ASSERT_TRUE(message && message->verdict) << error;
  EXPECT_EQ(*message->verdict, verdict);

  message = DecodeMessage(EncodeProgress({9, 20000}), error);
  ASSERT_TRUE(message && message->progress) << error;
  EXPECT_EQ(message->progress->runs, 9);
  EXPECT_EQ(message->progress->budget, 20000);
}

// If two outcomes shared a word, that word could decode to only one of them, and the other would
// fail its comparison.
TEST(CheckMessagesTest, EveryOutcomeHasItsOwnWordAndAFailureKeepsItsReason) {
  for (CheckOutcome outcome :
       {CheckOutcome::Winnable, CheckOutcome::WonWithNoTiles, CheckOutcome::NotWinnable,
        CheckOutcome::Undecided, CheckOutcome::Cancelled, CheckOutcome::Failed}) {
    CheckVerdict verdict;
    verdict.outcome = outcome;
    // The reason holds colons and spaces, so it has to come back as one piece of text.
    verdict.reason = outcome == CheckOutcome::Failed ? "level:3:1: no runner" : "";
    std::string error;
    std::optional<CheckMessage> message = DecodeMessage(EncodeVerdict(verdict), error);
    ASSERT_TRUE(message && message->verdict) << OutcomeWord(outcome) << ": " << error;
    EXPECT_EQ(*message->verdict, verdict) << OutcomeWord(outcome);
  }
}

// A request comes from outside the checker's process: each of these is refused, never checked.
TEST(CheckMessagesTest, ARequestOutsideItsBoundsIsRefused) {
  // A valid piece shared by the cases below, so that each can go wrong in one place only. In a raw
  // string the \n is JSON's own escape, not a line break.
  const std::string level = R"("level": "grid:\n")";
  const std::string tooLong(kMostRequestBytes + 1, ' ');
  // Carries a valid budget, so the level's length, one byte over the limit, is all that is wrong.
  const std::string longLevel =
      R"({"level": ")" + std::string(content::kMaxLevelFileBytes + 1, 'x') + R"(", "budget": 5})";
  std::string manyTiles = "{" + level + R"(, "budget": 5, "placed": [)";
  // Counting up to and including the limit makes one tile too many. The comma goes before each
  // tile but the first, which keeps the JSON valid.
  for (size_t i = 0; i <= kMostPlacedTiles; ++i)
    manyTiles += (i ? "," : "") + std::string("[\"box\",1,1]");
  manyTiles += "]}";
  struct Case {
    std::string what;
    // Several cases stand just past a bound: column 16 is refused here, while the round trip above
    // carries a tile in column 15.
    std::string text;
  } cases[] = {
      {"not JSON", "level 1"},
      {"not an object", R"(["level"])"},
      {"no level", R"({"budget": 5})"},
      {"a level that is not text", R"({"level": 5, "budget": 5})"},
      {"a level longer than a level file", longLevel},
      {"a request too long to read", tooLong},
      {"no budget", "{" + level + "}"},
      {"a budget of 0", "{" + level + R"(, "budget": 0})"},
      {"a budget past the bound", "{" + level + R"(, "budget": 100000001})"},
      {"a budget that is not whole", "{" + level + R"(, "budget": 2.5})"},
      {"level number 0", "{" + level + R"(, "budget": 5, "number": 0})"},
      {"an unknown kind of tile", "{" + level + R"(, "budget": 5, "placed": [["crate", 1, 1]]})"},
      {"a tile off every grid", "{" + level + R"(, "budget": 5, "placed": [["box", 16, 1]]})"},
      {"a tile below the grid", "{" + level + R"(, "budget": 5, "placed": [["box", 1, -1]]})"},
      {"a tile without its row", "{" + level + R"(, "budget": 5, "placed": [["box", 1]]})"},
      {"more tiles than any stock", manyTiles},
      {"a count that is not true or false", "{" + level + R"(, "budget": 5, "count": 1})"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A refusal has to give no request and also say why.
    EXPECT_FALSE(DecodeRequest(c.text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(CheckMessagesTest, AMessageThatIsNeitherProgressNorAVerdictDoesNotRead) {
  // The "maybe" verdict has its other fields in place, so the unknown word is what stops it. The
  // last text has a known word but lacks fields, and may not be read as a verdict with the gaps
  // filled in.
  for (const char* text : {"", "{}", R"({"progress": -1, "budget": 5})",
                           R"({"verdict": "maybe", "tiles": 0, "stock": 0, "answers": 0,
                               "answersComplete": false, "runs": 0})",
                           R"({"verdict": "winnable", "tiles": 1})"}) {
    std::string error;
    EXPECT_FALSE(DecodeMessage(text, error)) << text;
  }
}

}  // namespace
