/*
 * Moves a target about and checks that the follower reaches its fixed offset within a single
 * frame, without easing towards it.
 */
#include "game/camera/follow_player.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class FollowPlayerTest : public enginetest::EngineTest {};

TEST_F(FollowPlayerTest, StaysFiveBehindAndTwoAboveTheTargetAtItsOwnDepth) {
  Load(AddScene("follow", [] {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({1, 1, 0});
    GameObject& follower = GameObject::Create("Follower");
    follower.transform().SetPosition({0, 0, -7});
    follower.AddComponent<game::FollowPlayer>().player = target.transform().ref<Transform>();
  }));
  Transform& target = GameObject::Find("Target")->transform();
  Transform& follower = GameObject::Find("Follower")->transform();
  for (Vector3 at : {Vector3{1, 1, 3}, Vector3{-4, 6.5f, 0}}) {
    target.SetPosition(at);
    Frames(1);
    // A target at (-4, 6.5, 0) puts the follower at (-9, 8.5, -7). The first target's depth of 3
    // must not change the follower's -7.
    EXPECT_EQ(follower.position(), Vector3(at.x - 5, at.y + 2, -7));
  }
}

}  // namespace
