/*
 * Drives AnimationState with hand-picked time steps and checks when entries complete, what time
 * they show and which entry holds a track. Entries come from SetAnimation, Update moves them on
 * and fires their completion callbacks, and Apply writes the result into a Skeleton, whose world
 * transforms are then updated before bones are read. The fixture gives each test its own state
 * over a freshly loaded test skeleton. The last test covers SkeletonInstance, which bundles a
 * state and a skeleton.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/skeleton.h"
#include "tests/engine/anim/test_skeleton.h"

namespace engine {
namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  // Runs `frames` frames of `dt` and returns the frame numbers (from 1) on which the entry's
  // completion callback fired.
  std::vector<int> CompletionFrames(TrackEntry* entry, float dt, int frames) {
    // The callback holds these locals by reference and stays on the entry after the return, so the
    // state must not be updated again once this helper is done. frame is declared outside the loop
    // so that the callback sees the number of the frame being run.
    std::vector<int> fired;
    int frame = 0;
    entry->SetCompleteCallback([&](TrackEntry&) { fired.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame) state.Update(dt);
    return fired;
  }

  // Must stay above state, which is built from it: members are initialised in the order they are
  // declared.
  std::shared_ptr<const SkeletonData> data = testing::LoadTestSkeleton();
  AnimationState state{data};
};

// One row of the table. An animation ends after duration / (entryScale * stateScale * dt) frames:
// 1 s at entry scale 2 and 60 fps gives 1 / (2 * 1/60) = 30. An empty expected list means the
// callback must not fire at all within the given frames.
struct TimingCase {
  const char* label;
  const char* animation;
  bool loop;
  float entryScale;
  float stateScale;
  float dt;
  int frames;
  std::vector<int> expected;
};

const TimingCase kTimingCases[] = {
    {"OneShotAt60fps", "oneSecond", false, 1, 1, 1 / 60.0f, 200, {60}},
    // 0.02f is a shade under 0.02: fifty of them still end a 1 s animation on frame 50.
    {"OneShotAtFixedStep", "oneSecond", false, 1, 1, 0.02f, 200, {50}},
    {"LoopAtFixedStep", "half", true, 1, 1, 0.02f, 100, {25, 50, 75, 100}},
    {"OneShotTwiceAsFast", "oneSecond", false, 2, 1, 1 / 60.0f, 200, {30}},
    {"OneShotStateAtHalfSpeed", "oneSecond", false, 1, 0.5f, 1 / 60.0f, 200, {120}},
    {"BothScalesMultiply", "oneSecond", false, 2, 0.5f, 1 / 60.0f, 200, {60}},
    {"LoopFiresEveryPass", "oneSecond", true, 1, 1, 1 / 60.0f, 180, {60, 120, 180}},
    // 0.5 s at 2× and 30 fps is 7.5 frames a pass: passes end inside frames 8, 15, 23 and 30.
    {"LoopPassesBetweenFrames", "half", true, 2, 1, 1 / 30.0f, 30, {8, 15, 23, 30}},
    {"StoppedEntry", "oneSecond", true, 0, 1, 1 / 60.0f, 200, {}},
    {"StoppedState", "oneSecond", true, 1, 0, 1 / 60.0f, 200, {}},
    {"BackwardsScaleHolds", "oneSecond", false, -1, 1, 1 / 60.0f, 200, {}},
};

// GoogleTest finds this by argument lookup and prints the label in its messages instead of the raw
// bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.label; }

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class CompletionTiming : public AnimationStateTest,
                         public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CompletionTiming, FiresOnTheExpectedFrames) {
  const TimingCase& c = GetParam();
  TrackEntry* entry = state.SetAnimation(0, c.animation, c.loop);
  ASSERT_NE(entry, nullptr) << state.lastError();
  entry->timeScale = c.entryScale;
  state.timeScale = c.stateScale;
  EXPECT_EQ(CompletionFrames(entry, c.dt, c.frames), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CompletionTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.label); });

// 59 frames leave the animation just short of its end and the 60th completes it. After 60 more,
// animationTime is still held at 1 while trackTime has gone on to 2, and the finished entry stays
// current on its track.
TEST_F(AnimationStateTest, OneShotCompletesOnItsLastFrameAndHoldsIt) {
  TrackEntry* entry = state.SetAnimation(0, "oneSecond", false);
  for (int frame = 1; frame < 60; ++frame) state.Update(1 / 60.0f);
  EXPECT_FALSE(entry->isComplete());
  EXPECT_LT(entry->animationTime(), 1.0f);
  state.Update(1 / 60.0f);
  EXPECT_TRUE(entry->isComplete());
  EXPECT_EQ(entry->animationTime(), 1.0f);
  for (int frame = 0; frame < 60; ++frame) state.Update(1 / 60.0f);
  EXPECT_EQ(entry->animationTime(), 1.0f);
  EXPECT_NEAR(entry->trackTime(), 2.0f, 1e-4f);
  EXPECT_EQ(state.GetCurrent(0), entry);
}

// 0.5 + 0.75 = 1.25 s on a 1 s loop: animationTime wraps to 0.25, while trackTime keeps the full
// sum. A loop counts as complete once its first pass has ended, even though it plays on.
TEST_F(AnimationStateTest, LoopWrapsItsAnimationTime) {
  TrackEntry* entry = state.SetAnimation(0, "oneSecond", true);
  state.Update(0.5f);
  state.Update(0.75f);
  EXPECT_NEAR(entry->animationTime(), 0.25f, 1e-6f);
  EXPECT_TRUE(entry->isComplete());
  EXPECT_FLOAT_EQ(entry->trackTime(), 1.25f);
}

// 1.6 s covers three whole passes of the 0.5 s animation with 0.1 s left over, so a single Update
// calls back three times, all on frame 1.
TEST_F(AnimationStateTest, OneLongFrameFiresEveryLoopItPassed) {
  TrackEntry* entry = state.SetAnimation(0, "half", true);
  EXPECT_EQ(CompletionFrames(entry, 1.6f, 1), (std::vector<int>{1, 1, 1}));
  EXPECT_NEAR(entry->animationTime(), 0.1f, 1e-6f);
}

// The first entry is replaced half a second in, before its first pass ends. The 200 frames that
// follow would have completed it several times, and they also show that the one-shot fires only
// once.
TEST_F(AnimationStateTest, ReplacedEntryNeverFiresAgain) {
  int oldFired = 0, newFired = 0;
  TrackEntry* first = state.SetAnimation(0, "oneSecond", true);
  first->SetCompleteCallback([&](TrackEntry&) { ++oldFired; });
  for (int frame = 0; frame < 30; ++frame) state.Update(1 / 60.0f);
  TrackEntry* second = state.SetAnimation(0, "oneSecond", false);
  second->SetCompleteCallback([&](TrackEntry&) { ++newFired; });
  EXPECT_EQ(second->trackTime(), 0.0f);
  for (int frame = 0; frame < 200; ++frame) state.Update(1 / 60.0f);
  EXPECT_EQ(oldFired, 0);
  EXPECT_EQ(newFired, 1);
  EXPECT_EQ(state.GetCurrent(0), second);
}

// A one-shot that hands back to a loop when it ends: the jump returns to the run.
TEST_F(AnimationStateTest, CallbackMayReplaceItsOwnEntry) {
  int jumpFired = 0;
  TrackEntry* run = nullptr;
  TrackEntry* jump = state.SetAnimation(0, "half", true);
  jump->SetCompleteCallback([&](TrackEntry& done) {
    ++jumpFired;
    EXPECT_EQ(done.animation().name(), "half");
    run = state.SetAnimation(0, "oneSecond", true);
    EXPECT_EQ(done.animation().name(), "half");  // still readable until the callback returns
  });
  // Long enough for two passes of "half": the second must not fire on the replaced entry.
  state.Update(1.2f);
  EXPECT_EQ(jumpFired, 1);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(state.GetCurrent(0), run);
  // The time left in that long frame is not handed on: 0.7 s remained after the first pass, yet
  // the new entry is still at 0.
  EXPECT_EQ(run->trackTime(), 0.0f);  // starts next frame
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(run->trackTime(), 0.25f);
}

// Two seconds would have been four passes of "half". The pointer from SetAnimation is not kept, as
// the entry is gone from its track after the clear.
TEST_F(AnimationStateTest, ClearedTrackStopsAndNeverFires) {
  int fired = 0;
  state.SetAnimation(0, "half", true)->SetCompleteCallback([&](TrackEntry&) { ++fired; });
  state.ClearTrack(0);
  state.Update(2);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

// A refused call returns null, sets lastError and leaves the track as it was. An empty Animation
// is refused just like an unknown name. The next call that succeeds clears the error, so lastError
// speaks for the latest SetAnimation only.
TEST_F(AnimationStateTest, UnknownAnimationIsAClearErrorAndKeepsTheCurrentEntry) {
  TrackEntry* idle = state.SetAnimation(0, "oneSecond", true);
  EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state.lastError(), "Skeleton \"test.json\" has no animation named \"fly\"");
  EXPECT_EQ(state.SetAnimation(0, Animation{}, true), nullptr);
  EXPECT_NE(state.lastError().find("empty"), std::string::npos);
  EXPECT_EQ(state.GetCurrent(0), idle);
  EXPECT_NE(state.SetAnimation(0, "half", true), nullptr);
  EXPECT_EQ(state.lastError(), "");
}

// Valid tracks run from 0 to kMaxTracks - 1, so kMaxTracks itself is the first one refused. Asking
// for a track that nothing was set on gives null.
TEST_F(AnimationStateTest, TracksOutsideTheRangeAreRefused) {
  EXPECT_EQ(state.SetAnimation(-1, "half", true), nullptr);
  EXPECT_NE(state.lastError().find("track -1"), std::string::npos);
  EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "half", true), nullptr);
  EXPECT_NE(state.SetAnimation(AnimationState::kMaxTracks - 1, "half", true), nullptr);
  EXPECT_EQ(state.GetCurrent(AnimationState::kMaxTracks - 1)->trackIndex(),
            AnimationState::kMaxTracks - 1);
  EXPECT_EQ(state.GetCurrent(3), nullptr);
}

// Two loads of the same skeleton give separate data, and an Animation compares equal only within
// its own. The state looks the name up in its own data, so the entry holds the local "wave" and
// not the reference passed in.
TEST_F(AnimationStateTest, ReferenceFromOtherDataPlaysTheAnimationOfTheSameName) {
  auto other = testing::LoadTestSkeleton();
  Animation foreign = other->FindAnimation("wave");
  TrackEntry* entry = state.SetAnimation(0, foreign, false);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animation(), data->FindAnimation("wave"));
  EXPECT_NE(entry->animation(), foreign);
}

TEST_F(AnimationStateTest, LaterTracksOverrideEarlierOnes) {
  Skeleton skeleton(data);
  state.SetAnimation(0, "wave", false);
  state.SetAnimation(1, "lift", true);
  state.Update(0.75f);
  // Apply must follow Update, and the world transforms must follow Apply, or the bone positions
  // read below would belong to an earlier pose.
  state.Apply(skeleton);
  skeleton.UpdateWorldTransforms();
  // "lift" keys only the root, so the wave still turns the arm: 90 - 67.5 degrees.
  EXPECT_EQ(*skeleton.BoneWorldPosition("root"), (Vector2{10, 25}));
  EXPECT_NEAR(skeleton.bonePose(data->FindBone("arm")).rotation, 22.5f, 1e-4f);
}

// Update moves time on and poses the skeleton in one call. Pose shows the newly set animation
// without moving time, so "lift" is seen at its very start and the root leaves the place "wave"
// had put it.
TEST(SkeletonInstance, UpdatePosesTheSkeleton) {
  SkeletonInstance instance(testing::LoadTestSkeleton());
  instance.state.SetAnimation(0, "wave", false);
  instance.Update(1.0f);
  EXPECT_EQ(*instance.skeleton.BoneWorldPosition("root"), (Vector2{18, 20}));
  instance.state.SetAnimation(0, "lift", false);
  instance.Pose();
  EXPECT_EQ(*instance.skeleton.BoneWorldPosition("root"), (Vector2{10, 25}));
}

}  // namespace
}  // namespace engine
