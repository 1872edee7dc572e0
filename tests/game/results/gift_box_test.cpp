#include "content/screens/gift_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/frame_painter.h"
#include "game/progress/game_data_manager.h"
#include "game/results/button_claim_gif_box.h"
#include "game/results/gif_box_controller.h"
#include "platform/network.h"
#include "platform/prefs.h"
#include "tests/content/levels/level_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Frames of exactly 1/20 s, so that waits of whole seconds land between frames we name.
constexpr const char* kTwentieth = " 0.05";

std::string Frames(int n) { return "frames " + std::to_string(n) + kTwentieth + "\n"; }

class GiftBoxTest : public ::testing::Test {
 protected:
  GiftBoxTest() {
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Levels 10, 11 and 20 ship: the scene name is what makes a level a gift level.
  }

  float PanelScale() { return GameObject::Find("pnlGifBox")->transform().localScale().x; }
  // Enters the level and lets the panel's opening tween run out.
  void Enter(const std::string& level) { h.Do("scene " + level + "\n" + Frames(12)); }
  bool Opened() { return PanelScale() == 1.0f; }
  void ClaimAndWait() { h.Do("click btnClaim\n" + Frames(80)); }
  int Count(const std::string& line) {
    int n = 0;
    for (const LogLine& l : h.log.lines()) n += l.text == line;
    return n;
  }

  Harness h;
};

TEST_F(GiftBoxTest, ANewPlayersLevelTenOpensTheBoxAndOneClaimPaysOnceHoweverFastThePresses) {
  const std::int32_t before = game::GameDataManager::GetCoins();
  Enter("10");
  ASSERT_TRUE(Opened());
  EXPECT_EQ(h.Object("txtAmountCoins").GetComponent<Text>()->text,
            "+" + std::to_string(content::kGiftBoxCoins));

  // Five presses in one frame, then more on the frames of the wait.
  h.Do("click btnClaim\nclick btnClaim\nclick btnClaim\nclick btnClaim\nclick btnClaim\n" +
       Frames(1) + "click btnClaim\n" + Frames(8) + "click btnClaim\n" + Frames(8));
  // 0.85 s after the press: neither the coins nor the flag yet, so leaving now loses nothing.
  EXPECT_EQ(game::GameDataManager::GetCoins(), before);
  EXPECT_FALSE(PlayerPrefs::HasKey("giftbox"));
  h.Do(Frames(4) + "click btnClaim\n" + Frames(2));
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + content::kGiftBoxCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("giftbox"), 1);

  nlohmann::json report = h.Report(Frames(80));
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + content::kGiftBoxCoins);
  EXPECT_EQ(leveltest::PlayCount(report, "Win"), 1);
  EXPECT_EQ(Count("run rewardVideo Claim coins"), 1);
  EXPECT_EQ(PanelScale(), 0.0f) << "closed 3.5 s after the press";
  EXPECT_EQ(h.Object("fxGifBox").transform().localScale().x, 1.0f);
}

// Every frame of the opening: the panel swells past its size and settles on it after half a
// second, never below nothing on the way.
TEST_F(GiftBoxTest, ThePanelOpensWithAnOvershootAndNeverTurnsInsideOut) {
  h.Do("scene 10");
  std::vector<float> opening;
  for (int frame = 0; frame < 20 && !Opened(); ++frame) {
    h.Do(Frames(1));
    EXPECT_GE(PanelScale(), 0.0f) << "frame " << frame;
    opening.push_back(PanelScale());
  }
  ASSERT_TRUE(Opened());
  EXPECT_GT(*std::max_element(opening.begin(), opening.end()), 1.0f) << "the overshoot";
  const auto frames = static_cast<size_t>(game::GifBoxController::kOpenSeconds / 0.05f + 0.5f);
  EXPECT_EQ(opening.size(), frames);
}

TEST_F(GiftBoxTest, ThePanelClosesWithAWindUpToNothingAndNeverTurnsInsideOut) {
  Enter("10");
  h.Do("click btnClaim\n" + Frames(50));
  ASSERT_EQ(PanelScale(), 1.0f) << "still open 2.5 s after the press";
  // Every frame of the close: the panel swells a little first, then shrinks over the whole half
  // second and lands on nothing in its last frame, never below.
  std::vector<float> closing;
  for (int frame = 0; frame < 20 && PanelScale() != 0.0f; ++frame) {
    h.Do(Frames(1));
    const Vector3 scale = GameObject::Find("pnlGifBox")->transform().localScale();
    EXPECT_GE(std::min({scale.x, scale.y, scale.z}), 0.0f) << "frame " << frame;
    if (scale.x != 1.0f) closing.push_back(scale.x);
  }
  ASSERT_FALSE(closing.empty());
  EXPECT_EQ(closing.back(), 0.0f);
  EXPECT_GT(*std::max_element(closing.begin(), closing.end()), 1.0f) << "the wind-up is kept";
  const auto frames = static_cast<size_t>(game::ButtonClaimGifBox::kTweenSeconds / 0.05f + 0.5f);
  EXPECT_EQ(closing.size(), frames) << "shrinking until its last frame, not gone early";
}

// The card's labels shrink with it to nothing: every frame of the close lays each label out in
// the rectangle and at the font size it had while the card was open, so its lines break as they
// did, and only the drawing is scaled.
TEST_F(GiftBoxTest, TheCardsLabelsKeepTheirLineBreaksToTheLastFrameOfTheClose) {
  h.engine.SetScreenSize(450, 800);
  Enter("10");
  DrawList list;
  auto paint = [&] {
    PaintFrame(list, PaintSettings{});
    std::map<std::string, TextRun> runs;
    for (const TextRun& run : list.texts()) runs.emplace(run.text, run);
    return runs;
  };
  const std::map<std::string, TextRun> open = paint();
  ASSERT_TRUE(open.count("+" + std::to_string(content::kGiftBoxCoins)));
  h.Do("click btnClaim\n" + Frames(50));
  float smallest = 1;
  // Frames of a fast phone's, so the close's smallest scales are drawn too.
  for (int frame = 0; frame < 150 && PanelScale() != 0.0f; ++frame) {
    h.Do("frames 1 0.01\n");
    for (const auto& [text, run] : paint()) {
      auto before = open.find(text);
      if (before == open.end()) continue;
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", \"" << text << "\"");
      EXPECT_FLOAT_EQ(run.rect.width, before->second.rect.width);
      EXPECT_FLOAT_EQ(run.rect.height, before->second.rect.height);
      EXPECT_EQ(run.pixelSize, before->second.pixelSize);
      EXPECT_GT(run.scale.x, 0.0f);
      smallest = std::min(smallest, run.scale.x);
    }
  }
  EXPECT_LT(smallest, 0.1f) << "the last frames of the close were looked at";
}

// Which levels the player enters, claiming where a level is marked with '+', and whether the box
// offers itself on the last.
struct Route {
  std::vector<std::string> levels;
  bool opensAtLast;
};

void PrintTo(const Route& route, std::ostream* out) {
  for (const std::string& level : route.levels) *out << level << ' ';
  *out << (route.opensAtLast ? "opens" : "stays closed");
}

class GiftBoxRouteTest : public GiftBoxTest, public ::testing::WithParamInterface<Route> {};

TEST_P(GiftBoxRouteTest, TheBoxOffersItselfOncePerRunOfTenthLevels) {
  const Route& route = GetParam();
  for (size_t i = 0; i + 1 < route.levels.size(); ++i) {
    std::string level = route.levels[i];
    const bool claim = level.back() == '+';
    if (claim) level.pop_back();
    Enter(level);
    if (claim) ClaimAndWait();
  }
  Enter(route.levels.back());
  EXPECT_EQ(Opened(), route.opensAtLast);
  EXPECT_EQ(PanelScale(), route.opensAtLast ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, GiftBoxRouteTest,
    ::testing::Values(Route{{"10"}, true},               // a new player
                      Route{{"11"}, false},              // not a tenth level
                      Route{{"10+", "10"}, false},       // straight back in after the claim
                      Route{{"10+", "11", "10"}, true},  // a plain level in between
                      Route{{"10+", "20"}, false},       // tenth to tenth, nothing between
                      Route{{"10+", "11", "20"}, true},  //
                      Route{{"10", "10"}, true}));       // seen but not claimed

TEST_F(GiftBoxTest, LeavingDuringTheClaimKeepsTheOfferAndPaysNothing) {
  const std::int32_t before = game::GameDataManager::GetCoins();
  Enter("10");
  h.Do("click btnClaim\n" + Frames(10));
  Enter("10");
  EXPECT_TRUE(Opened()) << "the box did not pay, so it is still offered";
  h.Do(Frames(80));
  EXPECT_EQ(game::GameDataManager::GetCoins(), before);
  ClaimAndWait();
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + content::kGiftBoxCoins);
}

TEST_F(GiftBoxTest, TheClaimRunsOnRealTimeOnAPausedLevel) {
  const std::int32_t before = game::GameDataManager::GetCoins();
  h.Do("scene 10\ntimescale 0\n" + Frames(12));
  ASSERT_TRUE(Opened());
  ClaimAndWait();
  EXPECT_EQ(game::GameDataManager::GetCoins(), before + content::kGiftBoxCoins);
  EXPECT_EQ(PanelScale(), 0.0f);
}

TEST_F(GiftBoxTest, WithoutANetworkTheBoxStaysClosedAndSaysWhy) {
  h.Do("network off");
  Enter("10");
  EXPECT_EQ(PanelScale(), 0.0f);
  // Once for the box, and once for the win panel's coin multiplier, which is off as well.
  EXPECT_EQ(Count("Error. Check internet connection!"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("giftbox"));
}

TEST_F(GiftBoxTest, SettingTheIdleStateTwiceStartsTheAnimationOnce) {
  Enter("10");
  auto& claim = h.Find<game::ButtonClaimGifBox>();
  claim.SetGifBoxSate("idle");
  h.Do(Frames(4));
  const TrackEntry* entry = claim.skeletonAnimation->animationState().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  const float played = entry->trackTime();
  EXPECT_GT(played, 0.0f);
  claim.SetGifBoxSate("idle");
  EXPECT_EQ(claim.skeletonAnimation->animationState().GetCurrent(0), entry);
  EXPECT_EQ(entry->trackTime(), played) << "not started again";
  EXPECT_EQ(claim.currentState, "idle");
  EXPECT_EQ(claim.currentAnimation, "open");
}

}  // namespace
