/*
 * Checks the coin display from its label text up to its life across scenes: when labels and sound
 * refresh, which display stays when a second one is loaded, and when the alert marker lights. The
 * scene tests mostly set coins and catalogue first, then load a scene whose builder hands back
 * pointers through captured variables, which are therefore set only once Load has run. Frames are
 * then stepped by hand, because the first refresh and the first marker pass come with the
 * display's first frame. Calling CoinsPlayed also drops the sounds counted so far, so a bare call
 * to it clears the count before the next step.
 */
#include "game/results/coins_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/progress/game_data_manager.h"
#include "results_fixture.h"

using namespace engine;
using game::CoinsManager;
using game::GameDataManager;
using resultstest::kFrame;
using resultstest::ResultsTest;

namespace {

// Lit and dark are both white and differ only in alpha, so a dark marker is still there but fully
// transparent.
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kDark{1, 1, 1, 0};

struct LabelCase {
  std::int32_t coins;
  const char* text;
};

class CoinLabelTest : public ::testing::TestWithParam<LabelCase> {};

// From 1000 up the label is the whole thousands, "K.", and the hundreds digit, cut and never
// rounded: 1999 gives "1K.9" and 1099 gives "1K.0". INT_MAX, 2147483647, gives 2147483 thousands
// and a 6.
TEST_P(CoinLabelTest, ThousandsShowWithTheHundredsDigitCutOff) {
  EXPECT_EQ(CoinsManager::CoinsText(GetParam().coins), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, CoinLabelTest,
    ::testing::Values(LabelCase{0, "0"}, LabelCase{7, "7"}, LabelCase{999, "999"},
                      LabelCase{1000, "1K.0"}, LabelCase{1050, "1K.0"}, LabelCase{1099, "1K.0"},
                      LabelCase{1100, "1K.1"}, LabelCase{1250, "1K.2"}, LabelCase{1999, "1K.9"},
                      LabelCase{12345, "12K.3"}, LabelCase{999999, "999K.9"},
                      LabelCase{2000000, "2000K.0"}, LabelCase{INT_MAX, "2147483K.6"},
                      // A total driven below zero (a spend without its check) shows as it is.
                      LabelCase{-5, "-5"}, LabelCase{-1500, "-1500"}));

TEST_F(ResultsTest, TheFirstFrameWritesEveryLabelAndPlaysTheCoinSoundOnce) {
  // The coins are added before the scene loads, so the very first refresh already reads 1250.
  GameDataManager::AddCoins(1250);
  CoinsManager* display = nullptr;
  Load(AddScene("A", [&] {
    BuildSounds();
    display = &BuildDisplay(3);
  }));
  Frames(1);
  EXPECT_EQ(Labels(*display), (std::vector<std::string>{"1K.2", "1K.2", "1K.2"}));
  EXPECT_EQ(CoinsPlayed(), 1);
  EXPECT_EQ(CoinsManager::intance.get(), display);
}

TEST_F(ResultsTest, EveryRefreshPlaysTheSoundOnceAndReadsTheTotalAnew) {
  CoinsManager* display = nullptr;
  Load(AddScene("A", [&] {
    BuildSounds();
    display = &BuildDisplay(2);
  }));
  Frames(1);
  // Drops the sound of the first refresh, so that the next count covers only the refresh asked for
  // here.
  CoinsPlayed();
  CoinsManager::intance->UpdateCoinsUIText();
  Frames(1);
  EXPECT_EQ(CoinsPlayed(), 1) << "also when the total did not change";
  GameDataManager::AddCoins(999);
  // The total is 999 by now, but the labels keep the 0 from the last refresh until
  // UpdateCoinsUIText is called again.
  EXPECT_EQ(Labels(*display)[0], "0") << "the labels change only on a refresh";
  CoinsManager::intance->UpdateCoinsUIText();
  Frames(1);
  EXPECT_EQ(Labels(*display), (std::vector<std::string>{"999", "999"}));
  EXPECT_EQ(CoinsPlayed(), 1);
}

TEST_F(ResultsTest, TheFirstDisplayOutlivesSceneLoadsAndALaterCopyGoesAtWake) {
  CoinsManager* first = nullptr;
  int a = AddScene("A", [&] {
    BuildSounds();
    first = &BuildDisplay(1);
    BuildAlert();
  });
  // The second scene brings a display and a marker of its own, as a scene that can be entered
  // first would. Its display has another name so that the two can be told apart.
  int b = AddScene("B", [&] {
    BuildSounds();
    BuildDisplay(1, "CopyOfCanvasCoins");
    BuildAlert("AlertB");
  });
  Load(a);
  Frames(1);
  CoinsPlayed();
  Load(b);
  // Looked for before any frame is stepped, so the copy has to go during the load itself.
  EXPECT_EQ(GameObject::Find("CopyOfCanvasCoins"), nullptr) << "gone at its wake";
  Frames(1);
  EXPECT_EQ(CoinsPlayed(), 0) << "the copy never refreshes";
  ASSERT_NE(GameObject::Find("CanvasCoins"), nullptr);
  EXPECT_EQ(CoinsManager::intance.get(), first);
  GameDataManager::AddCoins(300);
  CoinsManager::intance->UpdateCoinsUIText();
  // No frame is stepped after the refresh, so the labels must be written within the call.
  EXPECT_EQ(Labels(*first), std::vector<std::string>{"300"});
  // The first display's marker loop goes on, and lights the new scene's marker.
  outfits.characters = {{0, "Basic", true, 0}};
  // The cast cuts off a part of a frame, and the extra frame makes sure that a full interval goes
  // by. The 300 coins are over the 250 that light the marker by themselves.
  Frames(static_cast<int>(CoinsManager::kAlertEvery / kFrame) + 1);
  EXPECT_EQ(GameObject::Find("AlertB")->GetComponent<Image>()->color, kLit);
}

// Passes fall on frames 1, 6 and 11 of 0.1 s. Coins added after frame 1 show only on frame 6, and
// coins spent after frame 6 show only on frame 11. A time scale of 0 proves that the wait is not
// in game time.
TEST_F(ResultsTest, TheMarkerIsCheckedEveryHalfSecondOfRealTimeAlsoWhilePaused) {
  outfits.characters = {{0, "Basic", true, 0}, {1, "Cap", false, 100}};
  Image* alert = nullptr;
  Load(AddScene("A", [&] {
    BuildSounds();
    BuildDisplay(1);
    alert = &BuildAlert();
  }));
  Time::SetTimeScale(0);
  constexpr float kTenth = 0.1f;
  Frames(1, kTenth);  // the first pass runs on the display's first frame
  EXPECT_EQ(alert->color, kDark);
  GameDataManager::AddCoins(100);
  // The next pass is half a second of real time after the first: five frames of 0.1 s.
  for (int frame = 1; frame < 5; ++frame) {
    Frames(1, kTenth);
    EXPECT_EQ(alert->color, kDark) << "frame " << frame;
  }
  Frames(1, kTenth);
  EXPECT_EQ(alert->color, kLit);
  // Back to 0 coins, which is less than the 100 the Cap costs, but the marker stays lit until the
  // next pass.
  GameDataManager::SpendCoins(100);
  Frames(4, kTenth);
  EXPECT_EQ(alert->color, kLit);
  Frames(1, kTenth);
  EXPECT_EQ(alert->color, kDark);
  // The time scale is global and would otherwise stay at 0 for the tests after this one.
  Time::SetTimeScale(1);
}

// The alert after one pass, for a coin total and a catalogue. Outfit positions in `saved` are
// bought in the saved progress only (the catalogue has not been told yet, as before the shop
// opens).
struct AlertCase {
  const char* what;
  std::int32_t coins;
  std::vector<game::Character> outfits;
  std::vector<std::int32_t> saved;
  bool lit;
};

// GoogleTest uses this to print a failing case by its description in place of its raw bytes.
void PrintTo(const AlertCase& c, std::ostream* out) { *out << c.what; }

// ResultsTest is already a test fixture, so the parameter comes from WithParamInterface, which
// adds no second Test base.
class AlertRuleTest : public ResultsTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertRuleTest, LitWhenTheCoinsBuyAnOutfitNotYetBoughtOrReach250) {
  const AlertCase& c = GetParam();
  outfits.characters = c.outfits;
  GameDataManager::AddCoins(c.coins);
  for (std::int32_t position : c.saved) GameDataManager::AddPurchasedCharacter(position);
  Image* alert = nullptr;
  Load(AddScene("A", [&] {
    BuildDisplay(1);
    alert = &BuildAlert();
    // The marker starts half grey, neither lit nor dark, so a pass that never wrote to it fails in
    // both kinds of case.
    alert->color = {0.5f, 0.5f, 0.5f, 0.5f};
  }));
  Frames(1);
  EXPECT_EQ(alert->color, c.lit ? kLit : kDark);
}

// An outfit is its position, its name, whether the catalogue has it as bought, and its price. With
// 200 coins only the Cap is both unbought and within reach.
const std::vector<game::Character> kShop = {
    {0, "Basic", true, 0}, {1, "Cap", false, 100}, {2, "Cape", false, 300}};

// The 250 rule and the price rule are kept apart: the Crown at 5000 can't be bought with 250, so
// only the total lights that case, while the price cases stay at 200 or less. With 200 coins and
// position 1 saved as bought, only the 300 Cape is left, and the marker is dark.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertRuleTest,
    ::testing::Values(
        AlertCase{"250 coins light it whatever the prices",
                  250,
                  {{0, "Basic", true, 0}, {1, "Crown", false, 5000}},
                  {},
                  true},
        AlertCase{
            "250 coins light it with everything bought", 250, {{0, "Basic", true, 0}}, {}, true},
        // Each outfit used to overwrite the one before, so only the last decided: this case was
        // dark. Any affordable outfit not yet bought now lights it.
        AlertCase{
            "200 coins buy the earlier 100 one though the last costs 300", 200, kShop, {}, true},
        AlertCase{"the 100 one is bought in the saved progress", 200, kShop, {1}, false},
        AlertCase{"the 100 one is bought in the catalogue",
                  200,
                  {{0, "Basic", true, 0}, {1, "Cap", true, 100}, {2, "Cape", false, 300}},
                  {},
                  false},
        AlertCase{
            "the last costs 150", 200, {{0, "Basic", true, 0}, {1, "Cap", false, 150}}, {}, true},
        AlertCase{"the price exactly", 100, kShop, {}, true},
        AlertCase{"one coin short", 99, kShop, {}, false},
        AlertCase{"the free first outfit, owned, never keeps it lit", 0, kShop, {}, false},
        AlertCase{"a free outfit not yet owned", 0, {{0, "Gift", false, 0}}, {}, true}));

// 1000 coins would light the marker by the total alone, so only the empty catalogue can be holding
// it back.
TEST_F(ResultsTest, AnEmptyCatalogueLeavesTheMarkerAsItIsAndTheLoopGoesOn) {
  GameDataManager::AddCoins(1000);
  Image* alert = nullptr;
  Load(AddScene("A", [&] {
    BuildDisplay(1);
    alert = &BuildAlert();
  }));
  Color untouched{0.2f, 0.4f, 0.6f, 0.8f};
  alert->color = untouched;
  Frames(61);
  EXPECT_EQ(alert->color, untouched);
  outfits.characters = {{0, "Basic", true, 0}};
  // The catalogue is filled without a new load, so the marker can light only if the loop outlived
  // the passes that found nothing.
  Frames(31);
  EXPECT_EQ(alert->color, kLit);
}

// The bare object has the tag but no Image and is created before the real marker. The pass must
// step over it, still light the other one, and log no error.
TEST_F(ResultsTest, AMarkerWithoutAnImageIsPassedOver) {
  outfits.characters = kShop;
  GameDataManager::AddCoins(500);
  Image* alert = nullptr;
  Load(AddScene("A", [&] {
    BuildDisplay(1);
    GameObject::Create("Bare").SetTag("alert");
    alert = &BuildAlert();
  }));
  Frames(1);
  EXPECT_EQ(alert->color, kLit);
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
