#include "game/level/head_collision_controller.h"

#include <gtest/gtest.h>

#include "content/stage/stage_parts.h"
#include "content/stage/test_stage.h"
#include "game/level/player_anim_controller.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

int HurtCount(const nlohmann::json& report) {
  int count = 0;
  for (const auto& sound : report["sounds"]) {
    count += sound["event"] == "play" && sound["clip"] == "Hurt";
  }
  return count;
}

class HeadTest : public ::testing::Test {
 protected:
  HeadTest() {
    h.engine.RegisterScene("101", [] {
      content::BuildTestStage();
      // A low ceiling over the pad: the bounce lifts the runner's head into it.
      content::BuildGround(1, 3.2f, 4, 4).SetName("Ceiling");
      // A block that is not ground, just over a standing runner's head.
      content::BuildBlock("Awning", "Untagged", -2, 2, -1, 2.5f);
    });
    h.Do("scene 101\nframes 1");
    h.Report();  // the level's own sounds as it starts
  }
  Harness h;
};

// Only a ceiling meets the head: it is the top of the body, and narrower, so a wall meets the body
// first.
TEST_F(HeadTest, TheRunnerCarriesAHeadAtTheTopOfItsBody) {
  auto& runner = h.Find<game::PlayerAnimController>();
  auto* head = runner.transform().Find("Head");
  ASSERT_TRUE(head);
  auto* box = head->gameObject().GetComponent<BoxCollider2D>();
  auto* body = runner.GetComponent<BoxCollider2D>();
  ASSERT_TRUE(box);
  ASSERT_TRUE(body);
  EXPECT_FALSE(box->isTrigger());
  EXPECT_TRUE(head->gameObject().GetComponent<game::HeadCollisionController>());
  EXPECT_NEAR(box->offset().y + box->size().y / 2, body->offset().y + body->size().y / 2, 1e-5f);
  EXPECT_LT(box->size().x, body->size().x);
  EXPECT_EQ(box->attachedRigidbody(), runner.GetComponent<Rigidbody2D>());
}

TEST_F(HeadTest, AHeadThatMeetsTheGroundSaysHurtAndOtherBlocksSayNothing) {
  h.Do("teleport Player -1.5 0\nseconds 1");  // head against the awning
  EXPECT_EQ(HurtCount(h.Report()), 0);
  h.Do("teleport Player 0 0\nframes 1\nclick btnPlay\nseconds 1.4");  // on to the pad, and up
  EXPECT_EQ(HurtCount(h.Report()), 1);
}

TEST_F(HeadTest, WalkingOnTheGroundIsNotAHeadContact) {
  h.Do("teleport Player 4 0\nseconds 0.5");
  h.Do("click btnPlay\nseconds 1.2");  // to the wall and back on flat ground
  EXPECT_EQ(HurtCount(h.Report()), 0);
}

}  // namespace
