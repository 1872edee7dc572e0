/*
 * Drives the cat's outfit through saved game data and reads the result back as a skin name on the
 * skeleton. A test first stores purchases and a selected outfit, then loads the stage and steps
 * frames, so the controller meets that data on its first frame. Later changes go straight into the
 * same shared data, and the tests wait for a periodic refresh to pick them up.
 */
#include "game/level/cat_controller.h"

#include <gtest/gtest.h>

#include "content/stage/test_stage.h"
#include "game/progress/game_data_manager.h"
#include "platform/skeleton_animation.h"
#include "tests/support/harness.h"

using namespace engine;
using game::GameDataManager;
using testsupport::Harness;

namespace {

class CatControllerTest : public ::testing::Test {
 protected:
  CatControllerTest() { h.engine.RegisterScene("101", content::BuildTestStage); }
  // The time scale is global and outlives the harness, so a test that pauses the game would leave
  // the next one frozen without this.
  ~CatControllerTest() override { Time::SetTimeScale(1); }

  void Select(int index, int bought) {
    // Buys characters 1 up to the given number; with 0 the selection is stored but nothing is
    // owned.
    for (int i = 0; i < bought; ++i) GameDataManager::AddPurchasedCharacter(i + 1);
    GameDataManager::SetSelectCharOutfit(game::Character{index, "", true, 0}, index);
  }
  SkeletonAnimation& cat() {
    return *GameObject::FindWithTag("cat")->GetComponent<SkeletonAnimation>();
  }
  std::string skin() { return std::string(cat().skeleton().skinName()); }

  Harness h;
};

TEST_F(CatControllerTest, FindsItsSkeletonAndWearsTheSelectedOutfitFromTheFirstFrame) {
  Select(3, 1);
  h.Do("scene 101\nframes 1");
  EXPECT_EQ(h.Find<game::CatController>().skeletonAnimation.get(), &cat());
  EXPECT_EQ(skin(), "3");
}

TEST_F(CatControllerTest, OutfitZeroIsAlwaysTheBasicSkin) {
  Select(0, 2);
  h.Do("scene 101\nframes 1");
  cat().SetSkin("5");  // whatever put it there, the next refresh takes it back
  h.Do("seconds 0.3");
  EXPECT_EQ(skin(), "Basic");
}

TEST_F(CatControllerTest, NothingIsSetBeforeTheFirstOutfitIsBought) {
  Select(4, 0);
  h.Do("scene 101\nframes 1");
  cat().SetSkin("2");
  // A second spans several refreshes, so a skin set by hand that survives it shows that none of
  // them wrote one.
  h.Do("seconds 1");
  EXPECT_EQ(skin(), "2");
  GameDataManager::AddPurchasedCharacter(4);
  h.Do("seconds 0.3");
  EXPECT_EQ(skin(), "4");
}

TEST_F(CatControllerTest, FollowsTheShopEveryQuarterSecondOfRealTimeEvenWhilePaused) {
  Select(1, 1);
  h.Do("scene 101\nframes 1\ntimescale 0");
  GameDataManager::SetSelectCharOutfit(game::Character{6, "", true, 0}, 6);
  h.Do("frames 13");  // 0.217 s: not yet
  EXPECT_EQ(skin(), "1");
  // Sixteen frames in all make about 0.267 s, just past the quarter second.
  h.Do("frames 3");
  EXPECT_EQ(skin(), "6");
}

TEST_F(CatControllerTest, AnOutfitWithNoSkinIsLoggedOnceAndTheCatKeepsItsLookAndGoesOn) {
  for (int damaged : {99, -2}) {
    SCOPED_TRACE(damaged);
    Select(2, 1);
    h.Do("scene 101\nframes 1");
    ASSERT_EQ(skin(), "2");
    h.Report();  // the level's own lines as it starts
    // A save that names an outfit the cat has no look for, chosen while the level is open.
    GameDataManager::SetSelectCharOutfit(game::Character{damaged, "", true, 0}, damaged);
    // Long enough for about a dozen refreshes, so a count of one means the message is not repeated
    // at each of them.
    h.Do("seconds 3");
    EXPECT_EQ(skin(), "2");
    EXPECT_EQ(h.log.Count("has no skin '" + std::to_string(damaged) + "'"), 1);
    EXPECT_FALSE(h.log.Contains("Skin not found"));  // the engine's error never stopped it
    GameDataManager::SetSelectCharOutfit(game::Character{7, "", true, 0}, 7);
    h.Do("seconds 0.3");
    EXPECT_EQ(skin(), "7");
    h.log.Take();
  }
}

}  // namespace
