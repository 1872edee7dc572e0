// Both ends of a run dress the runner in the selected outfit.

#include <gtest/gtest.h>

#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "tests/support/harness.h"

using namespace engine;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

struct OutfitCase {
  const char* name;
  const char* store;  // driver commands run before the level
  const char* worn;   // the skin at the end of the run; it starts the run in "3"
};

class OutfitTest : public ::testing::TestWithParam<std::tuple<OutfitCase, float>> {};

TEST_P(OutfitTest, TheEndOfTheRunPutsOnTheSelectedOutfit) {
  auto [c, startX] = GetParam();
  Harness h;
  h.engine.RegisterScene("101", content::BuildTestStage);
  h.Do(std::string(c.store) + "scene 101\nframes 2");
  auto& runner = h.Find<PlayerAnimController>();
  runner.skeletonAnimation->SetSkin("3");
  h.Do("teleport Player " + std::to_string(startX) + " 0\nclick btnPlay");
  for (int i = 0; i < 300 && !runner.isWin && !runner.isDie; ++i) h.Do("frames 1 0.02");
  EXPECT_EQ(runner.skeletonAnimation->skeleton().skinName(), "3") << "not before the run ends";
  h.Do("frames 1 0.02");
  ASSERT_FALSE(runner.isMoving);
  EXPECT_EQ(runner.skeletonAnimation->skeleton().skinName(), c.worn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Outfits, OutfitTest,
    ::testing::Combine(
        ::testing::Values(
            OutfitCase{"first", "", "Basic"},
            OutfitCase{"bought", "store AddPurchasedCharacter 4\nstore SetSelectCharOutfit 4\n",
                       "4"},
            // The skin is put on once per outfit bought: with none bought, nothing is.
            OutfitCase{"noneBought", "store SetSelectCharOutfit 4\n", "3"}),
        ::testing::Values(12.0f, 20.5f)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) > 20 ? "_win" : "_death");
    });

// A save from another version may select an outfit this skeleton has no skin for: the run
// still ends as it should, in the clothes the runner had on.
TEST(OutfitUnknown, ASelectionWithNoSkinKeepsWhatTheRunnerWearsAndSaysSo) {
  Harness h;
  h.engine.RegisterScene("101", content::BuildTestStage);
  h.Do("store AddPurchasedCharacter 1");
  game::GameDataManager::SetSelectCharOutfit(game::Catalogues::Outfits().characters.at(1), 42);
  h.Do("scene 101\nframes 2");
  auto& runner = h.Find<PlayerAnimController>();
  runner.skeletonAnimation->SetSkin("3");
  h.Do("teleport Player 12 0\nclick btnPlay\nseconds 1");
  EXPECT_TRUE(runner.isDie);
  EXPECT_EQ(runner.skeletonAnimation->skeleton().skinName(), "3");
  EXPECT_TRUE(h.log.Contains("no skin \"42\""));
  EXPECT_FALSE(GameObject::FindWithTag("cvElement")) << "the rest of the end of the run happened";
}

}  // namespace
