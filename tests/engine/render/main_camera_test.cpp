/*
 * Checks which camera Camera::main() picks, by building small scenes through the fixture and
 * comparing the returned pointer with the one the scene's builder names. The table cases ask
 * twice, right after loading and again after a frame. The two tests at the end change the scene
 * between calls, so an answer remembered from an earlier call would be caught there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
  GameObject& object = GameObject::Create(name);
  object.SetTag(tag);
  return object.AddComponent<Camera>();
}

class MainCameraTest : public RenderTest {};

// With one camera the answer is found without a search; with more, by one. Both must give what
// the rule says: the first enabled camera on an active object tagged "MainCamera".
struct MainCameraCase {
  const char* name;
  std::function<Camera*()> build;  // makes the scene's cameras; returns the one expected
};

class MainCameraRuleTest : public MainCameraTest,
                           public ::testing::WithParamInterface<MainCameraCase> {};

TEST_P(MainCameraRuleTest, TheMainCameraIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  Camera* expected = nullptr;
  // Build loads the scene at once, so expected is already set when this returns; a case that
  // expects no camera leaves it null.
  Build([&] { expected = GetParam().build(); });
  EXPECT_EQ(Camera::main(), expected);
  Frames(1);
  EXPECT_EQ(Camera::main(), expected) << "after a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCameraRuleTest,
    ::testing::Values(MainCameraCase{"OneTagged", [] { return &MakeCamera("Main"); }},
                      MainCameraCase{"OneUntagged",
                                     []() -> Camera* {
                                       // This camera is enabled and its object active, so the tag
                                       // alone must rule it out; being the one camera in the scene
                                       // is not enough.
                                       MakeCamera("Other", "Untagged");
                                       return nullptr;
                                     }},
                      MainCameraCase{"OneDisabled",
                                     []() -> Camera* {
                                       MakeCamera("Main").SetEnabled(false);
                                       return nullptr;
                                     }},
                      MainCameraCase{"OneOnAnInactiveObject",
                                     []() -> Camera* {
                                       // The component itself stays enabled here; the inactive
                                       // object is what must hide it.
                                       MakeCamera("Main").gameObject().SetActive(false);
                                       return nullptr;
                                     }},
                      MainCameraCase{"TwoTaggedTheFirstWins",
                                     [] {
                                       Camera& first = MakeCamera("First");
                                       MakeCamera("Second");
                                       return &first;
                                     }},
                      MainCameraCase{"AnUntaggedOneFirst",
                                     [] {
                                       // Creation order matters: a search that stopped at the
                                       // first enabled camera without reading tags would return
                                       // this one.
                                       MakeCamera("Other", "Untagged");
                                       return &MakeCamera("Main");
                                     }},
                      MainCameraCase{"TheFirstDisabled",
                                     [] {
                                       MakeCamera("First").SetEnabled(false);
                                       return &MakeCamera("Second");
                                     }}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainCameraTest, ACameraDestroyedOrMadeAfterwardsIsSeenOnTheNextCall) {
  Camera* first = nullptr;
  Build([&] { first = &MakeCamera("First"); });
  ASSERT_EQ(Camera::main(), first);
  Destroy(first->gameObject());
  // No frame has run since Destroy, so the camera must drop out as soon as its object is marked,
  // not when it is removed. The pointer first is not used after this point.
  EXPECT_EQ(Camera::main(), nullptr) << "waiting to be destroyed";
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  // Made outside Build, straight into the loaded scene and with no frame in between, so the
  // earlier null answer must not stick.
  Camera& second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), &second);
}

TEST_F(MainCameraTest, ACameraInASceneNoLongerLoadedIsNotTheMainCamera) {
  Build([] { MakeCamera("Main"); });
  ASSERT_NE(Camera::main(), nullptr);
  // Loading an empty second scene takes the place of the first, whose camera was tagged, enabled
  // and active until then.
  Build([] {});
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
