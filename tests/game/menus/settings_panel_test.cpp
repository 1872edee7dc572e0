// The main menu's Settings button and its panel with its buttons, and the menu fitted to a
// phone's safe area.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/setup/game_settings.h"
#include "engine/services/browser_backend.h"
#include "engine/services/rating_backend.h"
#include "game/menus/setting_controller.h"
#include "platform/browser.h"
#include "platform/rating.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

Rect ScreenRectOf(Harness& h, const std::string& name) {
  return static_cast<RectTransform&>(h.Object(name).transform()).screenRect();
}

bool Inside(const Rect& r, const Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
         r.y + r.height <= area.y + area.height;
}

TEST(SafeAreaMenuTest, AMenuOnANotchedPhoneFitsInsideItsSafeArea) {
  const Rect safe{0, 80, 1080, 2180};
  Harness h;
  h.engine.SetScreenSize(1080, 2340);
  Screen::SetSafeAreaOverride(safe);
  h.Do("scene MainMenu\nframes 1");
  for (const char* name : {"Runner", "Cat", "Ground", "btnPlay", "btnShop", "btnSettings"}) {
    EXPECT_TRUE(Inside(ScreenRectOf(h, name), safe)) << name;
  }
  // A label's box is wider than its centred words and may pass the sides of a narrow phone;
  // what a notch or a home bar could cut is its height.
  for (const char* name : {"Title", "Tagline"}) {
    Rect r = ScreenRectOf(h, name);
    EXPECT_TRUE(Inside({safe.x, r.y, safe.width, r.height}, safe)) << name;
  }
  // Pressed against the top of the safe area, not the notch above it.
  Rect settings = ScreenRectOf(h, "btnSettings");
  float scale = h.Object("CanvasMainMenu").GetComponent<Canvas>()->scaleFactor();
  EXPECT_NEAR(settings.y + settings.height, safe.y + safe.height - 40 * scale, 0.5f);
  h.Do("tap btnSettings\nseconds 0.5");
  for (const char* name :
       {"Card", "sldMusic", "sldSFX", "btnRateUs", "btnPolicy", "btnCloseSettings"}) {
    EXPECT_TRUE(Inside(ScreenRectOf(h, name), safe)) << name;
  }
  // The shade under the card still covers the whole screen.
  EXPECT_EQ(ScreenRectOf(h, "pnlSettings"), (Rect{0, 0, 1080, 2340}));
}

TEST(SettingsPanelTest, SettingsScalesThePanelInAndItsCloseScalesItOut) {
  Harness h;
  h.Do("scene MainMenu\nframes 1");
  EXPECT_EQ(GameObject::Find("pnlSettings"), nullptr) << "closed at first";
  h.Do("tap btnSettings\nseconds 0.1");
  float midway = h.Object("Card").transform().localScale().x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  h.Do("seconds 0.4");
  EXPECT_FLOAT_EQ(h.Object("Card").transform().localScale().x, 1);
  // The menu under the shade takes no presses meanwhile.
  h.Do("tap btnPlay\nframes 2");
  EXPECT_EQ(h.Report()["scene"], "MainMenu");
  h.Do("tap btnCloseSettings\nseconds 0.5");
  EXPECT_EQ(GameObject::Find("pnlSettings"), nullptr);
  h.Do("tap btnSettings\nseconds 0.5");
  EXPECT_FLOAT_EQ(h.Object("Card").transform().localScale().x, 1) << "and opens again";
}

// The open shop covers the whole menu, its Settings button too: a tap there lands on the shop.
TEST(SettingsPanelTest, TheOpenShopCoversTheSettingsButton) {
  Harness h;
  h.Do("scene MainMenu\nframes 1\ntap btnShop\nseconds 0.5\ntap btnSettings\nseconds 0.5");
  EXPECT_EQ(GameObject::Find("pnlSettings"), nullptr);
}

}  // namespace

namespace {

// The rating prompt's and the address opener's records start afresh with each test.
class SettingButtonsTest : public ::testing::Test {
 protected:
  SettingButtonsTest() {
    TakeRatingCalls();
    TakeOpenedUrls();
    h.Do("scene MainMenu\nframes 1\ntap btnSettings\nseconds 0.5");
  }
  ~SettingButtonsTest() override {
    TakeRatingCalls();
    TakeOpenedUrls();
  }
  game::SettingController& Controller() { return h.Find<game::SettingController>(); }
  Harness h;
};

TEST_F(SettingButtonsTest, RateUsShowsThePromptAtOnceWhateverItsRules) {
  ASSERT_FALSE(RatingPrompt::ShouldShow()) << "no event counted, so its rules would say no";
  h.Do("tap btnRateUs\nframes 1");
  EXPECT_TRUE(RatingPrompt::IsShowing());
  std::vector<RatingCall> calls = TakeRatingCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), RatingCall{"Show", ""}), 1);
}

TEST_F(SettingButtonsTest, ThePrivacyPolicyOpensTheGamesAddress) {
  EXPECT_EQ(Controller().url, content::PrivacyPolicyUrl());
  EXPECT_EQ(Controller().url.rfind("https://", 0), 0u);
  h.Do("tap btnPolicy\nframes 1");
  EXPECT_EQ(TakeOpenedUrls(), std::vector<std::string>{Controller().url});
}

TEST_F(SettingButtonsTest, AnAddressThatIsNotAWebPageIsRefusedAndLogged) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)",
                          "https://a.example/x;rm -rf ~", "", "ftp://a.example/policy"}) {
    Controller().url = url;
    h.Do("tap btnPolicy\nframes 1");
    EXPECT_TRUE(TakeOpenedUrls().empty()) << url;
  }
  EXPECT_GE(h.log.Count("file:///etc/passwd"), 1);
}

TEST_F(SettingButtonsTest, OnceThePanelIsGoneItsButtonsCarryNoListenerOfIt) {
  Button& rate = *Controller().btnRateUs;
  Button& policy = *Controller().btnPolicy;
  int rateBefore = rate.onClick.listenerCount();
  int policyBefore = policy.onClick.listenerCount();
  Destroy(Controller());
  h.Do("frames 1");
  EXPECT_EQ(rate.onClick.listenerCount(), rateBefore - 1);
  EXPECT_EQ(policy.onClick.listenerCount(), policyBefore - 1);
  h.Do("tap btnPolicy\nframes 1");
  EXPECT_TRUE(TakeOpenedUrls().empty());
}

}  // namespace
