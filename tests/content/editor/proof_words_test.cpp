// What the proof line says for each verdict of the checker.

#include <gtest/gtest.h>

#include <string>

#include "content/editor/live_proof.h"

using content::editor::ProofVerdict;
using content::editor::VerdictWords;

namespace {

// The verdict is filled by position, and the expected words below show what each place means:
// kind, tiles used, tiles in the stock, answers found, whether that count is complete, runs made,
// and the reason for a failure.
struct WordsCase {
  ProofVerdict verdict;
  std::string words;
};

class ProofWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ProofWordsTest, SaysTheVerdictInThePlayersWords) {
  EXPECT_EQ(VerdictWords(GetParam().verdict), GetParam().words);
}

using Kind = ProofVerdict::Kind;

// The wording turns on the numbers. 2 of 3 tiles names both, 1 of 1 becomes "your one tile", 2 of
// 2 becomes "all 2", and a single answer loses its plural. A count that is not complete, 39 with
// false, reads "at least 39". The number of runs shows up in the words only for the undecided
// verdict.
INSTANTIATE_TEST_SUITE_P(
    EveryVerdict, ProofWordsTest,
    ::testing::Values(WordsCase{{Kind::Winnable, 2, 3, 4, true, 100, ""},
                                "Winnable with 2 of your 3 tiles — 4 answers"},
                      WordsCase{{Kind::Winnable, 1, 1, 1, true, 5, ""},
                                "Winnable with your one tile — 1 answer"},
                      WordsCase{{Kind::Winnable, 2, 2, 3, true, 5, ""},
                                "Winnable with all 2 of your tiles — 3 answers"},
                      WordsCase{{Kind::Winnable, 1, 2, 39, false, 20000, ""},
                                "Winnable with 1 of your 2 tiles — at least 39 answers"},
                      WordsCase{{Kind::WonWithNoTiles, 0, 1, 0, false, 1, ""},
                                "Won with no tiles: add an obstacle"},
                      WordsCase{{Kind::NotWinnable, 0, 1, 0, false, 9, ""}, "Not winnable"},
                      WordsCase{{Kind::Undecided, 0, 3, 0, false, 20000, ""},
                                "Undecided after 20000 runs: too many ways to try"},
                      WordsCase{{Kind::Failed, 0, 0, 0, false, 0, "the checker's process ended"},
                                "Could not check: the checker's process ended"}));

}  // namespace
