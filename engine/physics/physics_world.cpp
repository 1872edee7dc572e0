#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/guarded.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kShapeTolerance = 1e-5f;

float PlanarAngle(const Transform& t) {
  // The in-plane turn is the Z Euler angle; a Y turn of 180 mirrors without turning.
  return t.eulerAngles().z * kDeg2Rad;
}

b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

bool Near(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) < kShapeTolerance && std::fabs(a.y - b.y) < kShapeTolerance;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), world_(ToB2(Physics2D::gravity())), listener_(*this) {
  world_.SetContactListener(&listener_);
}

// Scenes tear their objects down (each collider and body removes itself) before the world goes.
PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ----

void PhysicsWorld::Add(Rigidbody2D& body) {
  if (body.world_ == this) return;
  body.world_ = this;
  bodies_.push_back(&body);
  CreateBody(body);
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  if (body.world_ != this) return;
  body.velocity_ = body.velocity();
  // Fixtures on this body go first; they are rebuilt on whatever body they belong to now.
  for (Collider2D* c : colliders_) {
    if (c->fixture_ && c->fixture_->GetBody() == body.body_) DestroyFixture(*c);
  }
  world_.DestroyBody(body.body_);
  body.body_ = nullptr;
  body.world_ = nullptr;
  std::erase(bodies_, &body);
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::Add(Collider2D& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.order_ = nextOrder_++;
  collider.attached_ = collider.attachedRigidbody();
  collider.shapeDirty_ = true;
  shapesDirty_ = true;
  colliders_.push_back(&collider);
  SyncCollider(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  if (collider.world_ != this) return;
  DestroyFixture(collider);
  if (collider.ownBody_) {
    world_.DestroyBody(collider.ownBody_);
    collider.ownBody_ = nullptr;
  }
  collider.world_ = nullptr;
  collider.attached_ = nullptr;
  std::erase(colliders_, &collider);
}

void PhysicsWorld::ReattachColliders(GameObject& root) {
  for (Collider2D* c : root.GetComponentsInChildren<Collider2D>(true)) {
    if (c->world_ != this) continue;
    c->attached_ = c->attachedRigidbody();
    c->shapeDirty_ = true;
  }
  shapesDirty_ = true;
  Sync();
}

// ---- Bodies and fixtures ----

void PhysicsWorld::CreateBody(Rigidbody2D& body) {
  b2BodyDef def;
  def.type = BodyTypeOf(body.bodyType_);
  Transform& t = body.transform();
  def.position = ToB2(t.position().xy());
  def.angle = PlanarAngle(t);
  def.fixedRotation = body.freezeRotation_;
  def.gravityScale = body.gravityScale_;
  def.linearVelocity = ToB2(body.velocity_);
  // A sleeping body gets no contact or sensor updates, and a body moved by code would walk
  // through walls and triggers unnoticed: bodies never sleep.
  def.allowSleep = false;
  body.body_ = world_.CreateBody(&def);
  body.syncedVersion_ = t.version();
}

b2Body& PhysicsWorld::BodyFor(Collider2D& collider) {
  Rigidbody2D* rb = collider.attached_;
  if (rb && rb->world_ == this && rb->body_) {
    if (collider.ownBody_) {
      world_.DestroyBody(collider.ownBody_);
      collider.ownBody_ = nullptr;
      collider.fixture_ = nullptr;  // went with its body
    }
    return *rb->body_;
  }
  if (!collider.ownBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Transform& t = collider.transform();
    def.position = ToB2(t.position().xy());
    def.angle = PlanarAngle(t);
    collider.ownBody_ = world_.CreateBody(&def);
  }
  return *collider.ownBody_;
}

void PhysicsWorld::DestroyFixture(Collider2D& collider) {
  if (!collider.fixture_) return;
  collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
  collider.fixture_ = nullptr;
}

void PhysicsWorld::BuildFixture(Collider2D& collider, b2Body& body) {
  Transform& t = collider.transform();
  Vector3 scale = t.lossyScale();
  Vector2 size = collider.BaseSize();
  Vector2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  // The centre goes through the collider's transform, so a mirrored object mirrors its offset.
  Vector2 worldCenter = t.TransformPoint(Vector3(collider.offset_)).xy();
  b2Vec2 local = body.GetLocalPoint(ToB2(worldCenter));
  Vector2 center = FromB2(local);
  float angle = PlanarAngle(t) - body.GetAngle();
  if (collider.fixture_ && collider.fixture_->GetBody() == &body &&
      Near(center, collider.builtCenter_) && Near(half, collider.builtHalfSize_) &&
      std::fabs(angle - collider.builtAngle_) < kShapeTolerance) {
    return;  // unchanged: keeping the fixture keeps its contacts
  }
  DestroyFixture(collider);
  b2PolygonShape shape;
  shape.SetAsBox(std::max(half.x, 0.001f), std::max(half.y, 0.001f), ToB2(center), angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = collider.isTrigger_;
  def.density = 1;
  def.friction = 0.4f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = body.CreateFixture(&def);
  collider.builtScale_ = scale;
  collider.builtCenter_ = center;
  collider.builtHalfSize_ = half;
  collider.builtAngle_ = angle;
}

void PhysicsWorld::SyncBody(Rigidbody2D& body) {
  Transform& t = body.transform();
  uint64_t version = t.version();
  if (version == body.syncedVersion_) return;
  body.body_->SetTransform(ToB2(t.position().xy()), PlanarAngle(t));
  body.body_->SetAwake(true);
  body.syncedVersion_ = version;
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
  Transform& t = collider.transform();
  uint64_t version = t.version();
  bool moved = version != collider.syncedVersion_;
  if (!moved && !collider.shapeDirty_ && collider.fixture_)
    return;  // the common case: nothing to do
  collider.syncedVersion_ = version;
  Rigidbody2D* rb = collider.attached_;
  bool onBody = rb && rb->world_ == this && rb->body_;
  if (onBody && &t == &rb->transform() && !collider.shapeDirty_ && collider.fixture_ &&
      t.lossyScale() == collider.builtScale_) {
    return;  // moving with its own body changes nothing in the body's frame
  }
  b2Body& body = BodyFor(collider);
  if (&body == collider.ownBody_ && moved)
    body.SetTransform(ToB2(t.position().xy()), PlanarAngle(t));
  BuildFixture(collider, body);
  collider.shapeDirty_ = false;
}

void PhysicsWorld::Sync() {
  if (!shapesDirty_ && syncedChange_ == Transform::anyChange()) return;
  for (Rigidbody2D* b : bodies_) SyncBody(*b);
  for (Collider2D* c : colliders_) SyncCollider(*c);
  // Syncing itself moves nothing that a later sync would have to push again.
  syncedChange_ = Transform::anyChange();
  shapesDirty_ = false;
}

// ---- Stepping and contacts ----

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  ContactEvent event;
  event.a = a->weak_from_this();
  event.b = b->weak_from_this();
  event.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  event.point = contact->GetManifold()->pointCount > 0 ? FromB2(manifold.points[0]) : Vector2{};
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
  event.relativeVelocity = FromB2(vb - va);
  world_.events_.push_back(std::move(event));
}

void PhysicsWorld::Step(float seconds) {
  Sync();
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* b : bodies_) {
    if (b->bodyType_ == RigidbodyType2D::Static) continue;
    Transform& t = b->transform();
    Vector3 p = t.position();
    b2Vec2 bp = b->body_->GetPosition();
    t.SetPosition({bp.x, bp.y, p.z});
    if (!b->freezeRotation_) {
      Vector3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, b->body_->GetAngle() * kRad2Deg});
    }
    b->syncedVersion_ = t.version();
  }
  // Pulled positions are already in the bodies.
  for (Collider2D* c : colliders_) {
    if (c->attached_ && &c->transform() == &c->attached_->transform()) {
      c->syncedVersion_ = c->transform().version();
    }
  }
  syncedChange_ = Transform::anyChange();
}

void PhysicsWorld::DeliverContacts() {
  auto events = std::exchange(events_, {});
  for (const auto& event : events) {
    auto a = std::static_pointer_cast<Collider2D>(event.a.lock());
    auto b = std::static_pointer_cast<Collider2D>(event.b.lock());
    if (!a || !b) continue;
    Deliver(*a, *b, event, true);
    Deliver(*b, *a, event, false);
  }
}

void PhysicsWorld::Deliver(Collider2D& receiver, Collider2D& other, const ContactEvent& event,
                           bool receiverIsA) {
  // The collider's own object hears of it, and its body's object when that is another one.
  std::vector<GameObject*> recipients{&receiver.gameObject()};
  if (Rigidbody2D* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != recipients[0]) {
    recipients.push_back(&rb->gameObject());
  }
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &receiver;
  collision.rigidbody = other.attachedRigidbody();
  collision.gameObject = &other.gameObject();
  collision.relativeVelocity = receiverIsA ? event.relativeVelocity : -event.relativeVelocity;
  collision.contacts = {event.point};
  Hook hook = event.trigger ? Hook::OnTriggerEnter2D : Hook::OnCollisionEnter2D;
  for (GameObject* object : recipients) {
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (!c->overrides(hook) || !c->isActiveAndEnabled()) continue;
      if (event.trigger) {
        Guarded("OnTriggerEnter2D", c, [&] { c->OnTriggerEnter2D(other); });
      } else {
        Guarded("OnCollisionEnter2D", c, [&] { c->OnCollisionEnter2D(collision); });
      }
    }
  }
}

// ---- Queries ----

Collider2D* PhysicsWorld::ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool PhysicsWorld::InMask(const Collider2D& collider, int layerMask) const {
  int layer = collider.gameObject().layer();
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

namespace {

template <class Test>
class AabbCollector : public b2QueryCallback {
 public:
  explicit AabbCollector(Test test) : test_(std::move(test)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    test_(fixture);
    return true;
  }

 private:
  Test test_;
};

}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
  Sync();
  Collider2D* best = nullptr;
  b2Vec2 p = ToB2(point);
  AabbCollector collect([&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!InMask(*c, layerMask) || !f->TestPoint(p)) return;
    if (!best || c->order_ < best->order_) best = c;
  });
  b2AABB box;
  box.lowerBound = p - b2Vec2(0.001f, 0.001f);
  box.upperBound = p + b2Vec2(0.001f, 0.001f);
  world_.QueryAABB(&collect, box);
  return best;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 point, float radius, int layerMask) {
  Sync();
  Collider2D* best = nullptr;
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  circle.m_p.SetZero();
  b2Transform at(ToB2(point), b2Rot(0));
  AabbCollector collect([&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!InMask(*c, layerMask)) return;
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) return;
    if (!best || c->order_ < best->order_) best = c;
  });
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(radius, radius);
  box.upperBound = ToB2(point) + b2Vec2(radius, radius);
  world_.QueryAABB(&collect, box);
  return best;
}

namespace {
class ClosestRay : public b2RayCastCallback {
 public:
  explicit ClosestRay(std::function<bool(b2Fixture*)> accept) : accept_(std::move(accept)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (!accept_(fixture)) return -1;  // filtered out: carry on as if it were not there
    hit = fixture;
    hitPoint = point;
    hitNormal = normal;
    hitFraction = fraction;
    return fraction;  // only closer hits from now on
  }
  b2Fixture* hit = nullptr;
  b2Vec2 hitPoint, hitNormal;
  float hitFraction = 1;

 private:
  std::function<bool(b2Fixture*)> accept_;
};
}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   int layerMask) {
  // Box2D's ray cast skips a fixture that contains the start point; the game's wall probe and
  // placement test need it, so that case is answered by a point test first.
  RaycastHit2D result;
  if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
    result.collider = inside;
    result.point = origin;
    result.normal = -direction.normalized();
    return result;
  }
  Vector2 dir = direction.normalized();
  if (dir == Vector2{} || !(distance > 1e-6f)) return result;
  // Box2D needs a finite segment; an endless ray is clipped well beyond any level.
  float length = std::isfinite(distance) ? distance : 1e6f;
  ClosestRay ray([&](b2Fixture* f) { return InMask(*ColliderOf(f), layerMask); });
  world_.RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
  if (!ray.hit) return result;
  result.collider = ColliderOf(ray.hit);
  result.point = FromB2(ray.hitPoint);
  result.normal = FromB2(ray.hitNormal);
  result.fraction = ray.hitFraction;
  result.distance = ray.hitFraction * length;
  return result;
}

}  // namespace engine
