// What code moves between two queries reaches the world before the second one, and only that:
// the world hears of a move from the transform that made it, not by looking at every body.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

GameObject& Plain(const std::string& name, Vector2 at, Transform* parent = nullptr) {
  GameObject& o = GameObject::Create(name);
  if (parent) o.transform().SetParent(parent, false);
  o.transform().SetLocalPosition(Vector3(at));
  return o;
}

// The collider the queries look for: a unit box, named "target".
void Target(Vector2 at, Transform* parent = nullptr) {
  Plain("target", at, parent).AddComponent<BoxCollider2D>();
}

// A body that stays where code puts it.
Transform& Rider(Vector2 at) {
  GameObject& body = Plain("body", at);
  auto& rb = body.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetFreezeRotation(true);
  return body.transform();
}

Transform& Named(const char* name) { return GameObject::Find(name)->transform(); }

// Whether a ray up through x, from below everything, meets the target.
bool TargetAt(float x) {
  RaycastHit2D hit = Physics2D::Raycast({x, -5}, Vector2::up(), 10);
  return hit && hit.collider->gameObject().name() == "target";
}

struct MoveCase {
  const char* name;
  std::function<void()> build;  // the target starts over x = 0
  std::function<void()> move;   // and ends over x = newX
  float newX;
};

using PhysicsSyncTest = EngineTest;

class MovedByCodeTest : public EngineTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedByCodeTest, TheNextQueryFindsItAtItsNewPlaceOnly) {
  Load(AddScene("s", GetParam().build));
  ASSERT_TRUE(TargetAt(0));
  GetParam().move();
  EXPECT_TRUE(TargetAt(GetParam().newX));
  EXPECT_FALSE(TargetAt(0));
}

// The scenes: the target starts over x = 0.
void Alone() { Target({0, 0}); }

void UnderTwoParents() {
  Transform& parent = Plain("parent", {0, 0}).transform();
  Plain("between", {0, 0}, &parent);
  Target({0, 0}, &Named("between"));
}

void BesideANewParent() {
  Plain("old", {0, 0});
  Plain("new", {3, 0});
  Target({0, 0}, &Named("old"));
}

void OnABody() { Target({0, 0}, &Rider({0, 0})); }
void AheadOnABody() { Target({1, 0}, &Rider({-1, 0})); }

// The moves.
void MoveIt() { Named("target").SetPosition({3, 0, 0}); }
void MoveTheParent() { Named("parent").SetPosition({3, 0, 0}); }

void PutUnderTheNewParentThenMoveIt() {
  Named("new").SetPosition({0, 0, 0});
  Named("target").SetParent(&Named("new"), true);
  EXPECT_TRUE(TargetAt(0));  // synced under the new parent
  Named("new").SetPosition({3, 0, 0});
}

// Its version is a sum along its parents: under a new parent one short of the old one, it would
// come back to the very version it was synced at.
void PutUnderANewParentOneVersionShort() {
  Transform& old = Named("old");
  Transform& next = Named("new");
  while (next.version() + 1 < old.version()) next.SetPosition({3, 0, 0});
  while (old.version() < next.version() + 1) old.SetPosition({0, 0, 0});
  EXPECT_TRUE(TargetAt(0));  // synced at the version the move would bring back
  Named("target").SetParent(&next, false);
}

void MoveTheBody() { Named("body").SetPosition({3, 0, 0}); }
void TurnTheBody() { Named("body").SetEulerAngles({0, -180, 0}); }
void MoveItOnTheBody() { Named("target").SetLocalPosition({3, 0, 0}); }

const MoveCase kMoves[] = {
    {"ItsOwnTransform", Alone, MoveIt, 3},
    {"AParentWithoutPhysics", UnderTwoParents, MoveTheParent, 3},
    {"ANewParentItWasPutUnder", BesideANewParent, PutUnderTheNewParentThenMoveIt, 3},
    {"ANewParentOneVersionShort", BesideANewParent, PutUnderANewParentOneVersionShort, 3},
    {"TheBodyItRides", OnABody, MoveTheBody, 3},
    {"TheBodyItRidesTurning", AheadOnABody, TurnTheBody, -2},
    {"ItsPlaceOnTheBodyItRides", OnABody, MoveItOnTheBody, 3},
};

INSTANTIATE_TEST_SUITE_P(Physics, MovedByCodeTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSyncTest, AQueryPushesOnlyTheBodiesCodeMoved) {
  Load(AddScene("s", [] {
    Rider({0, 0});
    Target({5, 0});
  }));
  ASSERT_TRUE(TargetAt(5));
  Frames(2);  // steps write the body's place back into its transform, where it already was
  // Box2D alone lifts the body: only a push from its unmoved transform would bring it back.
  b2Body* body = nullptr;
  for (b2Body* b = PhysicsModule::ActiveWorld().world().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody) body = b;
  }
  ASSERT_NE(body, nullptr);
  body->SetTransform({0, 3}, 0);
  Named("target").SetPosition({6, 0, 0});
  EXPECT_TRUE(TargetAt(6));
  EXPECT_EQ(body->GetPosition().y, 3);
}

}  // namespace
