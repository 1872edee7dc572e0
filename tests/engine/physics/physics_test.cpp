/*
 * Checks the 2D physics layer: ray casts and overlap queries, contact and trigger calls, and how
 * positions pass between transforms and bodies. Two tests use a bare Box2D world to show the
 * behaviour from which the layer departs. The others build a small scene with Box and Body, then
 * read the outcome from queries, transforms or ContactLog components. Queries answer right after a
 * load, but motion and contacts need frames, since the physics steps run inside them.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Hears contacts on its object.
class ContactLog : public Component {
 public:
  // Names of the other objects, in the order the calls came, so a contact reported twice shows up
  // as a second entry.
  std::vector<std::string> triggers, collisions;
  std::vector<uint64_t> frames;
  void OnTriggerEnter2D(Collider2D& other) override {
    triggers.push_back(other.gameObject().name());
    frames.push_back(Time::frameCount());
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back(c.gameObject->name());
  }
};

// Builds a collider without a rigid body, so gravity doesn't move it. The size is the full width
// and height: a {1, 1} box at y = 2 spans 1.5 to 2.5.
GameObject& Box(const std::string& name, Vector2 center, Vector2 size, bool trigger = false) {
  auto& o = GameObject::Create(name);
  o.transform().SetPosition(Vector3(center));
  auto& box = o.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return o;
}

// Adds a rigid body, so the box falls unless its gravity scale is set to 0. With rotation frozen
// it stays upright and comes to rest at half its height above the ground.
GameObject& Body(const std::string& name, Vector2 center, Vector2 size) {
  GameObject& o = Box(name, center, size);
  o.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  return o;
}

using PhysicsTest = EngineTest;

// What our layer changes is checked against Box2D itself, so the reason for each difference
// stays visible.
TEST(Box2DFacts, ARayCastSkipsAFixtureThatContainsItsStart) {
  b2World world({0, -9.81f});
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  // Box2D takes half extents, so this box is 1 by 1 and holds the ray's start at its centre.
  shape.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&shape, 0);
  struct Any : b2RayCastCallback {
    bool hit = false;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
      hit = true;
      // Returning the fraction shortens the ray to this hit, so Box2D goes on looking only for
      // closer ones.
      return f;
    }
  } ray;
  world.RayCast(&ray, {0, 0}, {0, 2});
  EXPECT_FALSE(ray.hit);
}

TEST(Box2DFacts, ASleepingBodyMovedByCodeEntersNoSensor) {
  b2World world({0, 0});
  b2BodyDef zoneDef;
  zoneDef.position = {5, 0};
  b2Body* zone = world.CreateBody(&zoneDef);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2FixtureDef sensor;
  sensor.shape = &box;
  // A sensor reports overlaps but doesn't push bodies apart, so nothing would stop the mover at
  // the zone.
  sensor.isSensor = true;
  zone->CreateFixture(&sensor);
  b2BodyDef moverDef;
  moverDef.type = b2_dynamicBody;
  b2Body* mover = world.CreateBody(&moverDef);
  mover->CreateFixture(&box, 1);
  struct Count : b2ContactListener {
    int begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
  } count;
  world.SetContactListener(&count);
  // That is 2.4 seconds at rest without gravity, longer than Box2D waits before it puts a body to
  // sleep.
  for (int i = 0; i < 120; ++i) world.Step(0.02f, 8, 3);  // falls asleep at rest
  ASSERT_FALSE(mover->IsAwake());
  for (int i = 0; i < 60; ++i) {
    // SetTransform doesn't wake the body. Sixty moves of 0.1 carry it from 0 to 6, right across
    // the zone between 4.5 and 5.5.
    mover->SetTransform(mover->GetPosition() + b2Vec2(0.1f, 0), 0);
    world.Step(0.02f, 8, 3);
  }
  EXPECT_EQ(count.begins, 0);  // it passed right through; our bodies never sleep for this reason
}

TEST_F(PhysicsTest, ARayCastReportsAColliderThatContainsItsStart) {
  Load(AddScene("s", [] { Box("wall", {0, 0}, {1, 1}); }));
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, Vector2::up(), 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
  // The ray hasn't travelled at all when it starts inside the collider.
  EXPECT_EQ(hit.distance, 0);
  EXPECT_TRUE(Physics2D::Linecast({0.1f, 0.1f}, {0.2f, 0.2f}));  // wholly inside
}

TEST_F(PhysicsTest, RayCastsFindTheClosestColliderOnTheMaskedLayers) {
  Load(AddScene("s", [] {
    Box("near", {0, 2}, {1, 1});
    Box("far", {0, 4}, {1, 1});
    // This box is the closest of all, at 0.9 to 1.1, so the default mask has to leave its layer
    // out for "near" to be hit.
    Box("ignored", {0, 1}, {1, 0.2f}).SetLayer(Physics2D::kIgnoreRaycastLayer);
    Box("trigger", {3, 2}, {1, 1}, true);
  }));
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, Vector2::up(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  // The lower face of "near" is at 2 - 0.5 = 1.5, which is also why a ray of 1.4 finds nothing.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::up(), 1.4f));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, Vector2::up(), 10, Physics2D::kAllLayers)
                .collider->gameObject()
                .name(),
            "ignored");
  EXPECT_EQ(Physics2D::Raycast({3, 0}, Vector2::up(), 10).collider->gameObject().name(),
            "trigger");  // triggers are hit like solids
}

TEST_F(PhysicsTest, ADisabledColliderTakesPartInNothing) {
  Load(AddScene("s", [] {
    Box("wall", {0, 2}, {1, 1});
    Body("faller", {0, 5}, {0.5f, 0.5f}).AddComponent<ContactLog>();
  }));
  auto* wall = GameObject::Find("wall")->GetComponent<BoxCollider2D>();
  wall->SetEnabled(false);
  // The ray may still hit the faller higher up, so the test compares colliders instead of
  // expecting no hit. No frame has run since the wall was disabled: queries must see the change at
  // once.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::up(), 10).collider == wall);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.2f), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
  Frames(90);
  EXPECT_LT(GameObject::Find("faller")->transform().position().y, 0);  // fell through
  EXPECT_TRUE(FindObjectOfType<ContactLog>()->collisions.empty());
  wall->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), wall);
}

TEST_F(PhysicsTest, ATriggerReportsABodyMovedByTranslationToBothSidesAfterTheStep) {
  Load(AddScene("s", [] {
    Box("zone", {5, 0}, {1, 1}, true).AddComponent<ContactLog>();
    auto& mover = Body("mover", {0, 0}, {0.5f, 0.5f});
    // Without gravity, only the Translate calls below move it.
    mover.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    mover.AddComponent<ContactLog>();
  }));
  Frames(30);  // let it rest: Box2D would put it to sleep
  Transform& mover = GameObject::Find("mover")->transform();
  // The logs come in scene order, so index 0 is the zone. The boxes meet when the mover's centre
  // is near 5 - 0.5 - 0.25 = 4.25, well within the 60 moves.
  for (int i = 0; i < 60 && FindObjectsOfType<ContactLog>()[0]->triggers.empty(); ++i) {
    mover.Translate({0.1f, 0, 0});
    Frames(1);
  }
  auto logs = FindObjectsOfType<ContactLog>();
  EXPECT_EQ(logs[0]->triggers, (std::vector<std::string>{"mover"}));
  EXPECT_EQ(logs[1]->triggers, (std::vector<std::string>{"zone"}));
  EXPECT_TRUE(logs[0]->collisions.empty());
}

TEST_F(PhysicsTest, SolidContactsReachBothSidesOnceAndTheBodyIsStopped) {
  Load(AddScene("s", [] {
    Box("ground", {0, -0.5f}, {10, 1}).AddComponent<ContactLog>();
    Body("ball", {0, 3}, {0.5f, 0.5f}).AddComponent<ContactLog>();
  }));
  // The fall of 2.75 takes about 0.75 of these two seconds. The rest is spent lying on the ground,
  // where the lasting contact must not be reported again.
  Frames(120);
  auto logs = FindObjectsOfType<ContactLog>();
  EXPECT_EQ(logs[0]->collisions, (std::vector<std::string>{"ball"}));
  EXPECT_EQ(logs[1]->collisions, (std::vector<std::string>{"ground"}));
  EXPECT_NEAR(GameObject::Find("ball")->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, CodeMovesReachTheBodiesAndStepsReachTheTransforms) {
  Load(AddScene("s", [] { Body("ball", {0, 10}, {0.5f, 0.5f}); }));
  Frames(60);
  Transform& ball = GameObject::Find("ball")->transform();
  float fallen = 10 - ball.position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.3f);  // about a second of free fall
  ball.SetPosition({3, 20, 0});
  auto* body = ball.gameObject().GetComponent<Rigidbody2D>();
  // After a second's fall the ball moves at nearly 10 units a second, and one step of 0.02 seconds
  // at that speed would already take it below the 19.9 checked here.
  body->SetVelocity({0, 0});
  // One frame of 1/60 second is shorter than a fixed step of 0.02, so a single frame might run
  // none.
  Frames(2);  // at least one physics step
  EXPECT_NEAR(body->position().x, 3, 1e-4f);
  EXPECT_GT(body->position().y, 19.9f);
}

TEST_F(PhysicsTest, ColliderOffsetsFollowTheObjectsFacing) {
  Load(AddScene("s", [] {
    auto& o = Box("probe", {0, 0}, {0.2f, 0.2f});
    o.GetComponent<BoxCollider2D>()->SetOffset({1, 0});
  }));
  EXPECT_NE(Physics2D::OverlapPoint({1, 0}), nullptr);
  // Half a turn about y flips the local x axis, so the offset of 1 lands at -1. The query must
  // follow the transform without a frame in between.
  GameObject::Find("probe")->transform().SetEulerAngles({0, -180, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({-1, 0}), nullptr);
}

TEST_F(PhysicsTest, CircleOverlapHonoursLayerMasks) {
  LayerMask::SetLayerName(8, "Ground");
  Load(AddScene("s", [] {
    Box("ground", {0, -0.5f}, {4, 1}).SetLayer(8);
    Box("wall", {3, 0}, {1, 4});
  }));
  int ground = LayerMask::GetMask({"Ground"});
  EXPECT_EQ(ground, 1 << 8);
  // The ground's top is at y = 0. A circle of radius 0.15 at 0.1 reaches down to -0.05 and touches
  // it; at 0.3 it stops at 0.15.
  EXPECT_NE(Physics2D::OverlapCircle({0, 0.1f}, 0.15f, ground), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.3f}, 0.15f, ground), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2.6f, 0.5f}, 0.15f, ground), nullptr);  // wall: wrong layer
  EXPECT_NE(Physics2D::OverlapCircle({2.6f, 0.5f}, 0.15f), nullptr);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
}

TEST_F(PhysicsTest, NoStepsRunWhilePaused) {
  Load(AddScene("s", [] { Body("ball", {0, 10}, {0.5f, 0.5f}); }));
  Time::SetTimeScale(0);
  Frames(60);
  // Exact equality is meant: even one step would have changed the height.
  EXPECT_EQ(GameObject::Find("ball")->transform().position().y, 10);
}

}  // namespace
