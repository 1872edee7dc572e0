/*
 * Holds the shipped runner and cat skeletons to what the game asks of them: the animations and
 * their lengths, the outfit skins, the stance and size, and poses that stay finite. The table of
 * expectations feeds one parameterised fixture, which loads its skeleton afresh for each test, and
 * the tests then read the draw commands a posed skeleton yields. A skeleton that fails to load
 * gives null data, so each parameterised test asserts the data first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/skeleton.h"
#include "tests/support/build_paths.h"

namespace engine {
namespace {

struct Shipped {
  const char* file;
  std::vector<std::string> loops;
  std::vector<std::string> oneShots;
  float height;  // roughly, in world units, standing in the setup pose
};

const Shipped kShipped[] = {
    {"runner.json",
     {"idle", "run"},
     {"jump", "win1", "win2", "dieSpike", "dieSaw", "dieElec", "dieFall"},
     2.0f},
    {"cat.json", {"idle"}, {"win1", "win2"}, 1.4f},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shipped;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Shipped& shipped, std::ostream* out) { *out << shipped.file; }

// The order matters: the first two entries must look alike, and the entries from the second on
// must all differ from one another.
const char* const kSkins[] = {"Basic", "0", "1", "2", "3", "4", "5", "6", "7"};

std::shared_ptr<const SkeletonData> LoadShipped(const std::string& file) {
  SkeletonDataResult result =
      SkeletonData::Load(testsupport::SourceContentDir() + "/skeletons/" + file);
  // EXPECT rather than ASSERT, because a fatal assertion can't return from a function that gives
  // back a value. The error text is recorded here and the caller gets whatever data there is.
  EXPECT_TRUE(result) << result.error;
  return result.data;
}

// What a skin looks like: every shape and colour drawn in the setup pose.
std::vector<std::pair<const AttachmentData*, std::vector<float>>> Look(Skeleton& skeleton) {
  std::vector<DrawCommand> commands;
  skeleton.CollectDrawCommands(commands);
  std::vector<std::pair<const AttachmentData*, std::vector<float>>> look;
  for (const DrawCommand& c : commands) {
    // Attachments are compared by address, so two looks can be compared only when they come from
    // the same loaded SkeletonData.
    look.push_back({c.attachment, {c.color.r, c.color.g, c.color.b, c.color.a}});
  }
  return look;
}

class ShippedSkeleton : public ::testing::TestWithParam<Shipped> {
 protected:
  std::shared_ptr<const SkeletonData> data = LoadShipped(GetParam().file);
};

TEST_P(ShippedSkeleton, HasEveryAnimationTheGamePlays) {
  ASSERT_TRUE(data);
  for (const std::string& name : GetParam().loops) {
    Animation animation = data->FindAnimation(name);
    ASSERT_TRUE(animation) << name;
    EXPECT_GE(animation.duration(), 0.5f) << name;
    EXPECT_LE(animation.duration(), 1.0f) << name;
  }
  for (const std::string& name : GetParam().oneShots) {
    Animation animation = data->FindAnimation(name);
    ASSERT_TRUE(animation) << name;
    EXPECT_GE(animation.duration(), 0.5f) << name;
    EXPECT_LE(animation.duration(), 1.5f) << name;
  }
}

TEST_P(ShippedSkeleton, HasTheOutfitSkinsEachLookingDifferent) {
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  std::vector<std::vector<std::pair<const AttachmentData*, std::vector<float>>>> looks;
  for (const char* name : kSkins) {
    ASSERT_TRUE(skeleton.SetSkin(name)) << name;
    looks.push_back(Look(skeleton));
  }
  EXPECT_EQ(looks[0], looks[1]) << "\"0\" is the Basic look under its number";
  // Starts at 1 because entry 0 equals entry 1; the eight numbered skins make 28 pairs.
  for (size_t i = 1; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) {
      EXPECT_NE(looks[i], looks[j]) << kSkins[i] << " and " << kSkins[j];
    }
  }
}

// The characters stand on their origin, face +X, and are about the size the levels expect.
TEST_P(ShippedSkeleton, StandsOnItsOriginFacingRight) {
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  std::vector<DrawCommand> commands;
  skeleton.CollectDrawCommands(commands);
  std::vector<Vector2> outline;
  for (const DrawCommand& c : commands) AppendShapeOutline(c, outline);
  auto [low, high] = std::minmax_element(outline.begin(), outline.end(),
                                         [](Vector2 a, Vector2 b) { return a.y < b.y; });
  EXPECT_NEAR(low->y, 0, 0.02f);
  EXPECT_NEAR(high->y, GetParam().height, 0.1f);
  Vector2 head = *skeleton.BoneWorldPosition("head");
  // Only a starting value: the loop replaces it with the place of the shape in the slot
  // "eyeFront".
  Vector2 eye = commands[0].transform.translation();
  for (const DrawCommand& c : commands) {
    if (data->slots()[c.slot].name == "eyeFront") eye = c.transform.translation();
  }
  EXPECT_GT(eye.x, head.x + 0.1f);
}

// Every animation, in every skin, poses to finite shapes all the way through.
TEST_P(ShippedSkeleton, EveryAnimationPosesCleanly) {
  ASSERT_TRUE(data);
  SkeletonInstance instance(data);
  std::vector<DrawCommand> commands;
  for (const char* skin : kSkins) {
    ASSERT_TRUE(instance.skeleton.SetSkin(skin));
    for (std::string_view name : data->AnimationNames()) {
      instance.state.SetAnimation(0, name, false);
      // 101 steps of 1/60 s come to about 1.68 s, past the 1.5 s allowed to the longest one-shot,
      // so the end of each listed animation and the time after it are posed too.
      for (int frame = 0; frame <= 100; ++frame) {
        instance.Update(1 / 60.0f);
        instance.skeleton.CollectDrawCommands(commands);
        ASSERT_FALSE(commands.empty());
        for (const DrawCommand& c : commands) {
          const Affine2D& t = c.transform;
          // One infinite or NaN term makes the whole sum non-finite, so a single check covers all
          // six numbers.
          ASSERT_TRUE(std::isfinite(t.a + t.b + t.c + t.d + t.tx + t.ty)) << name;
          ASSERT_LT(std::fabs(t.ty), 5.0f) << name << " flies off";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedSkeleton, ::testing::ValuesIn(kShipped),
                         [](const auto& info) {
                           // Test names may not hold a dot, so "runner.json" becomes "runner".
                           std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

TEST(ShippedSkeletons, LoadIsNamedAfterTheFile) {
  EXPECT_EQ(LoadShipped("runner.json")->name(), "runner");
  EXPECT_EQ(LoadShipped("cat.json")->name(), "cat");
}

}  // namespace
}  // namespace engine
