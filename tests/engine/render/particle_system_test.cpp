/*
 * Runs a particle system through whole engine frames and checks how many particles it emits, how
 * they move and fade, and when it counts as playing. Each test sets up one system through Make,
 * starts it with Play or playOnAwake, steps time with Frames at 1/60 s and reads the particles
 * back. Expected values come from the frame count times the step, so changing the step shifts the
 * sums in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/particles.h"
#include "render_fixture.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public RenderTest {
 protected:
  // Builds a new scene holding one system at (2, 3). Emission is zeroed before setUp runs, so a
  // test counts just the burst or rate it asks for. setUp runs while the scene is being built,
  // which lets playOnAwake take effect by the time Make returns. A further call loads another
  // scene, so references from an earlier one must not be used.
  ParticleSystem& Make(std::function<void(ParticleSystem&)> setUp = {}) {
    Build([&] {
      GameObject& object = GameObject::Create("Fireworks");
      object.transform().SetPosition({2, 3, 0});
      system_ = &object.AddComponent<ParticleSystem>();
      system_->emissionRate = 0;
      if (setUp) setUp(*system_);
    });
    return *system_;
  }
  ParticleSystem* system_ = nullptr;
};

TEST_F(ParticleSystemTest, PlayThrowsTheBurstFromTheObjectAtOnce) {
  ParticleSystem& p = Make([](ParticleSystem& s) { s.burstCount = 12; });
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  ASSERT_EQ(p.particleCount(), 12);
  // No frame has run yet, so the particles still sit exactly on the object's position.
  for (const auto& particle : p.particles()) EXPECT_EQ(particle.position, (Vector2{2, 3}));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheScene) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.playOnAwake = true;
    s.burstCount = 3;
  });
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 3);
}

struct RateCase {
  float rate;
  float seconds;
  int emitted;
};

class EmissionRateTest : public ParticleSystemTest,
                         public ::testing::WithParamInterface<RateCase> {};

// The lifetime of 100 s outlasts the longest run of 3 s, so none die and the live count equals the
// number emitted. A rate of 7 gives about 0.117 particles a frame; the remainder must carry over
// for 180 frames to add up to 21.
TEST_P(EmissionRateTest, EmitsAtItsRateWithoutLosingFractions) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.emissionRate = GetParam().rate;
    s.startLifetime = 100;
  });
  p.Play();
  // Rounded rather than truncated, because the float division may land just under a whole number
  // and lose a frame.
  Frames(static_cast<int>(std::lround(GetParam().seconds / kFrame)));
  EXPECT_EQ(p.particleCount(), GetParam().emitted);
}

INSTANTIATE_TEST_SUITE_P(Rates, EmissionRateTest,
                         ::testing::Values(RateCase{10, 1, 10}, RateCase{7, 3, 21},
                                           RateCase{120, 0.5f, 60}, RateCase{0, 2, 0}));

TEST_F(ParticleSystemTest, AOneShotEmitsForItsDurationThenPlaysUntilItsLastParticleDies) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.5f;
    s.emissionRate = 20;
    s.startLifetime = 0.25f;
  });
  p.Play();
  // 31 frames are about 0.517 s. Particles born near 0.5 s live until about 0.75 s, and the 15
  // frames below bring the time to 46/60, about 0.767 s.
  Frames(31);  // just past the emission's half second
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());
  EXPECT_GT(p.particleCount(), 0);
  Frames(15);  // the last particles' quarter second
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsTheLiveParticlesFlyOn) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 5;
    s.emissionRate = 30;
    s.startLifetime = 1;
  });
  p.Play();
  Frames(30);
  int live = p.particleCount();
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  Frames(1);
  // The oldest particles are little more than half a second into their one-second life, so the
  // count can be checked for growth while some are certain to remain.
  EXPECT_LE(p.particleCount(), live) << "no new particles";
  EXPECT_GT(p.particleCount(), 0);
  Vector2 before = p.particles()[0].position;
  Frames(1);
  EXPECT_NE(p.particles()[0].position, before);
  // With the two frames above this makes 62 since Stop, more than the one-second life of even the
  // youngest particle.
  Frames(60);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAgainWhileEmittingDoesNothingButAfterStopBurstsAfresh) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 4;
    s.startLifetime = 10;
  });
  p.Play();
  p.Play();
  EXPECT_EQ(p.particleCount(), 4);
  p.Stop();
  p.Play();
  // The second burst adds to the first: the 10 s lifetime keeps the earlier four alive, so 4 + 4 =
  // 8.
  EXPECT_EQ(p.particleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityFromTheirStartVelocity) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 1;
    // Equal limits take the randomness out of the speed, as the zero spread below does for the
    // direction.
    s.startSpeedMin = s.startSpeedMax = 4;
    s.spreadAngle = 0;  // straight along the object's up
    s.gravity = {0, -10};
    s.startLifetime = 5;
  });
  p.Play();
  Vector2 v0 = p.particles()[0].velocity;
  EXPECT_NEAR(v0.x, 0, 1e-5f);
  EXPECT_NEAR(v0.y, 4, 1e-5f);
  Frames(60);
  const auto& particle = p.particles()[0];
  // 60 frames are one second, so gravity takes 10 off the starting 4 and leaves -6.
  EXPECT_NEAR(particle.velocity.y, 4 - 10, 1e-3f);
  // Stepped per frame, the height is within a frame's worth of 4t − 5t².
  EXPECT_NEAR(particle.position.y, 3 + 4 - 5, 0.1f);
  EXPECT_NEAR(particle.position.x, 2, 1e-4f);
}

TEST_F(ParticleSystemTest, DirectionsFanOutAroundTheObjectsUpAxisAndSpeedsStayInRange) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 200;
    s.startSpeedMin = 1;
    s.startSpeedMax = 3;
    s.spreadAngle = 60;
  });
  // Turned before Play, since the burst takes its directions from the object's up axis at that
  // moment.
  p.transform().SetEulerAngles({0, 0, 90});  // up now points to -X
  p.Play();
  for (const auto& particle : p.particles()) {
    float speed = particle.velocity.magnitude();
    EXPECT_GE(speed, 1 - 1e-4f);
    EXPECT_LE(speed, 3 + 1e-4f);
    // The angle runs from -180 to 180 and -X lies at both ends, so the absolute value folds the
    // two sides together. A spread of 60 is 30 to each side, hence at least 150.
    float angle = std::atan2(particle.velocity.y, particle.velocity.x) * kRad2Deg;
    EXPECT_GE(std::fabs(angle), 150 - 1e-3f) << "within 30 degrees of -X";
  }
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly) {
  // Seeds before the scene is built, so random draws made during setup repeat as well. Positions
  // are copied out because the next run replaces the scene and its system.
  auto run = [this](uint32_t seed) {
    Random::InitState(seed);
    ParticleSystem& p = Make([](ParticleSystem& s) {
      s.burstCount = 20;
      s.emissionRate = 15;
    });
    p.Play();
    Frames(20);
    std::vector<Vector2> positions;
    for (const auto& particle : p.particles()) positions.push_back(particle.position);
    return positions;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.maxParticles = 10;
    s.burstCount = 25;
    s.emissionRate = 100;
  });
  p.Play();
  // The burst of 25 is cut to 10. The rate of 100 a second then offers about 16 more over ten
  // frames, and the count must stay at the limit.
  EXPECT_EQ(p.particleCount(), 10);
  Frames(10);
  EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(ParticleSystemTest, ColourAndSizeFadeOverEachParticlesLife) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 1;
    s.startLifetime = 1;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.startSize = 0.4f;
    s.endSize = 0;
  });
  p.Play();
  // Half of the one-second life: red to blue gives 0.5 each, alpha 1 to 0 gives 0.5, and size 0.4
  // to 0 gives 0.2.
  Frames(30);
  const auto& particle = p.particles()[0];
  Color c = p.ColorOf(particle);
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c.b, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.SizeOf(particle), 0.2f, 1e-3f);
}

TEST_F(ParticleSystemTest, NothingMovesWhileTheGameIsPaused) {
  ParticleSystem& p = Make([](ParticleSystem& s) {
    s.burstCount = 3;
    s.emissionRate = 50;
  });
  p.Play();
  Frames(5);
  auto before = p.particles();
  Time::SetTimeScale(0);
  Frames(30);
  // Equal sizes show that emission stands still too: unpaused, 30 frames at 50 a second would add
  // about 25 particles.
  ASSERT_EQ(p.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(p.particles()[i].position, before[i].position);
  }
}

}  // namespace
