/*
 * Plays small text levels and checks how portals, bounce pads and an effect zone answer the runner
 * and a loose crate. Each test registers a scene, loads it and plays a frame so that its objects
 * have started, then drives it with text commands and reads back positions, animator states and
 * sounds. h.Report() hands over the sounds gathered since it was last called, so a test that
 * counts them calls it once beforehand.
 */
#include <gtest/gtest.h>

#include "game/level/bounce_controller.h"
#include "game/level/effect_portal.h"
#include "game/level/player_anim_controller.h"
#include "game/level/portal.h"
#include "platform/engine/particles.h"
#include "tests/content/levels/level_scene.h"

using namespace engine;
using game::PlayerAnimController;
using testsupport::Harness;

namespace {

// The runner walks right into the orange portal at column 4; the blue one stands at column 8.
constexpr const char* kPortals =
    "coins: 1\nstock: box 1\ngrid:\n"
    "#...........#\n"
    "#...........#\n"
    "#.>.A...a..@#\n"
    "#############\n";

// GoogleTest makes a new fixture object for each test, so each has its own harness and several
// tests can register scene "211" or "213" anew.
class FixturesTest : public ::testing::Test {
 protected:
  PlayerAnimController& runner() { return h.Find<PlayerAnimController>(); }
  // The tag must belong to an object in the scene that has a Portal: neither lookup is checked for
  // null.
  game::Portal& portal(const char* tag) {
    return *GameObject::FindWithTag(tag)->GetComponent<game::Portal>();
  }
  // Plays a frame, then tests the condition, so it stops on the first frame that meets it and
  // plays at least one. Three seconds are at most 180 frames.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.Do("frames 1");
      if (condition()) return true;
    }
    return false;
  }
  Harness h;
};

TEST_F(FixturesTest, TheOrangePortalSendsTheRunnerToTheBlueOneAndTheBlueOneKeepsIt) {
  leveltest::RegisterLevel(h, "211", kPortals);
  h.Do("scene 211\nframes 1");
  h.Report();  // drop the sounds of the level's start
  h.Do("click btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().transform().position().x > 8; }, 3));
  Vector3 arrived = runner().transform().position();
  // A runner that had walked here would be caught just past 8.0, on the first frame with x above
  // 8; 8.5 shows that it was moved.
  EXPECT_NEAR(arrived.x, 8.5f, 0.05f);  // the blue portal's X and Y, then a step or so
  EXPECT_NEAR(arrived.y, 1, 0.05f);
  h.Do("frames 5");
  EXPECT_GT(runner().transform().position().x, arrived.x);  // walks on; not sent back
  auto report = h.Report();
  EXPECT_EQ(leveltest::PlayCount(report, "Portal"), 2);  // the orange portal, then the blue one
  EXPECT_TRUE(portal("portalOrange").particleUsePortal->isPlaying());
  EXPECT_TRUE(portal("portalBlue").particleUsePortal->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return runner().isWin; }, 3));
}

TEST_F(FixturesTest, AnArrivalWithinHalfACellIsNotMovedButStillShowsAndSounds) {
  leveltest::RegisterLevel(h, "211", kPortals);
  h.Do("scene 211\nframes 1");
  h.Report();
  h.Do("teleport Player 8.9 1\nframes 3");  // inside the blue portal, 0.4 from its centre
  // Play was not clicked, so the runner stands still; a transfer would put its x near 4.5, at the
  // orange portal.
  EXPECT_NEAR(runner().transform().position().x, 8.9f, 1e-3f);
  EXPECT_EQ(leveltest::PlayCount(h.Report(), "Portal"), 1);
  EXPECT_TRUE(portal("portalBlue").particleUsePortal->isPlaying());
  EXPECT_FALSE(portal("portalOrange").particleUsePortal->isPlaying());
}

TEST_F(FixturesTest, APortalWhosePartnerWasAwayAtStartCannotSendAnyone) {
  // The blue portal is switched off inside the scene's own function, before the first frame, so
  // the orange one finds no partner when it starts.
  h.engine.RegisterScene("212", [] {
    content::BuildLevel(*content::ParseLevel(kPortals, "inline.txt").level);
    GameObject::FindWithTag("portalBlue")->SetActive(false);
  });
  h.Do("scene 212\nframes 1\nclick btnPlay");
  EXPECT_FALSE(portal("portalOrange").destination);
  ASSERT_TRUE(RunUntil([&] { return h.log.Contains("MissingReferenceError"); }, 3));
  EXPECT_LT(runner().transform().position().x, 5);  // still at the orange portal
}

TEST_F(FixturesTest, OnlyThePlayerSetsOffAPortal) {
  leveltest::RegisterLevel(h, "211", kPortals);
  h.Do("scene 211\nframes 1");
  h.Report();
  GameObject& crate = GameObject::Create("Crate");
  // The crate falls down the orange portal's column and through its trigger; a transfer would take
  // its x from 4.5 to 8.5.
  crate.transform().SetPosition({4.5f, 3, 0});
  crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  h.Do("seconds 1");
  EXPECT_NEAR(crate.transform().position().x, 4.5f, 1e-3f);
  EXPECT_EQ(leveltest::PlayCount(h.Report(), "Portal"), 0);
}

// A fixed pad in the runner's way, two cells ahead.
constexpr const char* kPad =
    "coins: 1\nstock: box 1\ngrid:\n"
    "#..........#\n#..........#\n#..........#\n#..........#\n"
    "#.>._.....@#\n"
    "############\n";

TEST_F(FixturesTest, APadSoundsAndSquashesWhenTheRunnerLandsOnIt) {
  leveltest::RegisterLevel(h, "213", kPad);
  h.Do("scene 213\nframes 1");
  h.Report();
  GameObject& pad = *GameObject::FindWithTag("Bounce");
  auto& animator = *pad.GetComponent<Animator>();
  EXPECT_EQ(pad.GetComponent<game::BounceController>()->anim.get(), &animator);
  h.Do("click btnPlay");
  ASSERT_TRUE(RunUntil([&] { return runner().currentState == "jump"; }, 3));
  h.Do("frames 1");
  // The whole history is compared, so a second trigger from one landing fails as surely as a
  // missing one.
  EXPECT_EQ(animator.triggerHistory(), (std::vector<std::string>{"jump"}));
  EXPECT_EQ(animator.currentState(), "squash");
  EXPECT_EQ(leveltest::PlayCount(h.Report(), "Jump"), 1);
  h.Do("seconds 0.5");
  EXPECT_EQ(animator.currentState(), "rest");  // the squash passes by itself
}

TEST_F(FixturesTest, SomethingElseLandingOnAPadIsNotABounce) {
  leveltest::RegisterLevel(h, "213", kPad);
  h.Do("scene 213\nframes 1");
  h.Report();
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({4.5f, 2, 0});
  crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  h.Do("seconds 1");
  EXPECT_TRUE(
      GameObject::FindWithTag("Bounce")->GetComponent<Animator>()->triggerHistory().empty());
  EXPECT_EQ(leveltest::PlayCount(h.Report(), "Jump"), 0);
}

TEST_F(FixturesTest, AnEffectZonePlaysItsEffectForThePlayerOnly) {
  h.engine.RegisterScene("214", [] {
    content::BuildLevel(*content::ParseLevel(kPad, "inline.txt").level);
    GameObject& zone = GameObject::Create("Sparkles");
    zone.transform().SetPosition({7.5f, 1.5f, 0});
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    zone.SetTag("portalBlue");  // a tag the runner's wall probe looks through
    auto& effect = zone.AddComponent<game::EffectPortal>();
    effect.effectParatical = zone.AddComponent<ParticleSystem>().ref<ParticleSystem>();
  });
  h.Do("scene 214\nframes 1");
  auto& effect = *h.Object("Sparkles").GetComponent<game::EffectPortal>();
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({7.5f, 3, 0});
  crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.3f});
  h.Do("seconds 1");
  EXPECT_FALSE(effect.effectParatical->isPlaying());
  // The crate fell in the column the player is about to be put in, so it has to go first.
  Destroy(crate);
  h.Do("teleport Player 7.5 1\nframes 2");
  EXPECT_TRUE(effect.effectParatical->isPlaying());
}

}  // namespace
