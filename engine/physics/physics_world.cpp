#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/guarded.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

// Box2D solver passes per step: more make contacts stiffer and each step slower.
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

PhysicsWorld::PhysicsWorld() : world_(ToB2(Physics2D::gravity())), listener_(*this) {
  world_.SetContactListener(&listener_);
}

// Scenes tear their objects down (each collider and body removes itself) before the world goes.
PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ----

void PhysicsWorld::Add(Rigidbody2D& body) {
  if (body.record_) {
    if (body.record_->world == this) return;
    body.record_->world->Remove(body);
  }
  bodies_.push_back(std::make_unique<BodyRecord>(body, *this, nextOrder_++));
  body.record_ = bodies_.back().get();
  CreateBody(*body.record_);
  body.transform().AddWatcher(*body.record_);
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  BodyRecord* record = body.record_;
  if (!record || record->world != this) return;
  body.velocity_ = FromB2(record->body->GetLinearVelocity());
  // Fixtures on this body go first; they are rebuilt on whatever body they belong to now.
  for (auto& c : colliders_) {
    if (c->fixture && c->fixture->GetBody() == record->body) DestroyFixture(*c);
  }
  world_.DestroyBody(record->body);
  body.transform().RemoveWatcher(*record);
  if (record->queued) std::erase(queuedBodies_, record);
  body.record_ = nullptr;
  std::erase_if(bodies_, [&](const auto& r) { return r.get() == record; });
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::Add(Collider2D& collider) {
  if (collider.record_) {
    if (collider.record_->world == this) return;
    collider.record_->world->Remove(collider);
  }
  colliders_.push_back(std::make_unique<ColliderRecord>(collider, *this, nextOrder_++));
  ColliderRecord& record = *colliders_.back();
  collider.record_ = &record;
  record.attached = collider.attachedRigidbody();
  collider.transform().AddWatcher(record);
  SyncCollider(record);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  ColliderRecord* record = collider.record_;
  if (!record || record->world != this) return;
  DestroyFixture(*record);
  if (record->ownBody) world_.DestroyBody(record->ownBody);
  collider.transform().RemoveWatcher(*record);
  if (record->queued) std::erase(queuedColliders_, record);
  collider.record_ = nullptr;
  std::erase_if(colliders_, [&](const auto& r) { return r.get() == record; });
}

void PhysicsWorld::ReattachColliders(GameObject& root) {
  for (Collider2D* c : root.GetComponentsInChildren<Collider2D>(true)) {
    if (!c->record_ || c->record_->world != this) continue;
    c->record_->attached = c->attachedRigidbody();
    MarkShapeChanged(*c->record_);
  }
  Sync();
}

// ---- The queue to sync ----

void BodyRecord::TransformChanged() { world->Queue(*this); }
void ColliderRecord::TransformChanged() { world->Queue(*this); }

void PhysicsWorld::Queue(BodyRecord& body) {
  if (body.queued) return;
  body.queued = true;
  queuedBodies_.push_back(&body);
}

void PhysicsWorld::Queue(ColliderRecord& collider) {
  if (collider.queued) return;
  collider.queued = true;
  queuedColliders_.push_back(&collider);
}

void PhysicsWorld::MarkShapeChanged(ColliderRecord& collider) {
  collider.shapeDirty = true;
  Queue(collider);
}

// ---- Bodies and fixtures ----

void PhysicsWorld::CreateBody(BodyRecord& record) {
  Rigidbody2D& body = *record.component;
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
  record.body = world_.CreateBody(&def);
  // The new body already has this pose; noting the version keeps SyncBody from pushing it again.
  record.syncedVersion = t.version();
}

// Picks the body a collider's fixture belongs on: its rigidbody's when that is registered in this
// world, otherwise a static body made on demand at the collider's pose. The own body is destroyed
// once a rigidbody takes over.
b2Body& PhysicsWorld::BodyFor(ColliderRecord& collider) {
  Rigidbody2D* rb = collider.attached;
  if (rb && rb->record_ && rb->record_->world == this) {
    if (collider.ownBody) {
      world_.DestroyBody(collider.ownBody);
      collider.ownBody = nullptr;
      collider.fixture = nullptr;  // went with its body
    }
    return *rb->record_->body;
  }
  if (!collider.ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Transform& t = collider.component->transform();
    def.position = ToB2(t.position().xy());
    def.angle = PlanarAngle(t);
    collider.ownBody = world_.CreateBody(&def);
  }
  return *collider.ownBody;
}

void PhysicsWorld::DestroyFixture(ColliderRecord& collider) {
  if (!collider.fixture) return;
  collider.fixture->GetBody()->DestroyFixture(collider.fixture);
  collider.fixture = nullptr;
}

void PhysicsWorld::BuildFixture(ColliderRecord& collider, b2Body& body) {
  Collider2D& component = *collider.component;
  Transform& t = component.transform();
  Vector3 scale = t.lossyScale();
  Vector2 size = component.BaseSize();
  // A mirrored object has a negative scale, but a box needs positive extents: size 2 at scale -3
  // gives a half size of 3.
  Vector2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  // The centre goes through the collider's transform, so a mirrored object mirrors its offset.
  Vector2 worldCenter = t.TransformPoint(Vector3(component.offset_)).xy();
  // Box2D shapes are fixed in their body's frame, so both centre and angle are expressed relative
  // to the body.
  b2Vec2 local = body.GetLocalPoint(ToB2(worldCenter));
  Vector2 center = FromB2(local);
  float angle = PlanarAngle(t) - body.GetAngle();
  if (collider.fixture && collider.fixture->GetBody() == &body &&
      Near(center, collider.builtCenter) && Near(half, collider.builtHalfSize) &&
      std::fabs(angle - collider.builtAngle) < kShapeTolerance) {
    return;  // unchanged: keeping the fixture keeps its contacts
  }
  DestroyFixture(collider);
  b2PolygonShape shape;
  // The lower bound keeps a collider scaled to zero from giving Box2D a polygon without area,
  // which it does not accept.
  shape.SetAsBox(std::max(half.x, 0.001f), std::max(half.y, 0.001f), ToB2(center), angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = component.isTrigger_;
  def.density = 1;
  def.friction = 0.4f;
  // RecordOf reads this pointer back. Records are held by unique_ptr, so the address holds while
  // colliders_ grows.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture = body.CreateFixture(&def);
  collider.builtScale = scale;
  collider.builtCenter = center;
  collider.builtHalfSize = half;
  collider.builtAngle = angle;
}

void PhysicsWorld::SyncBody(BodyRecord& record) {
  Transform& t = record.component->transform();
  uint64_t version = t.version();
  // Without this check each sync would place the body again, even when nothing but the last step
  // had moved it.
  if (version == record.syncedVersion) return;
  record.body->SetTransform(ToB2(t.position().xy()), PlanarAngle(t));
  record.body->SetAwake(true);
  record.syncedVersion = version;
}

void PhysicsWorld::SyncCollider(ColliderRecord& collider) {
  Transform& t = collider.component->transform();
  uint64_t version = t.version();
  bool moved = version != collider.syncedVersion;
  if (!moved && !collider.shapeDirty && collider.fixture) return;  // the common case
  collider.syncedVersion = version;
  Rigidbody2D* rb = collider.attached;
  bool onBody = rb && rb->record_ && rb->record_->world == this;
  if (onBody && !collider.shapeDirty && collider.fixture && t.lossyScale() == collider.builtScale) {
    Transform& bodyTransform = rb->transform();
    if (&t == &bodyTransform) return;  // moving with its own body changes nothing in its frame
    // Under its body's transform, nothing between the two changed and the body's transform
    // turned no way: the body moved, and the shape with it.
    if (version - bodyTransform.version() == collider.builtChainVersion &&
        bodyTransform.rotation() == collider.builtBodyRotation) {
      return;
    }
  }
  b2Body& body = BodyFor(collider);
  if (&body == collider.ownBody && moved) {
    body.SetTransform(ToB2(t.position().xy()), PlanarAngle(t));
  }
  BuildFixture(collider, body);
  collider.shapeDirty = false;
  if (onBody) {
    collider.builtChainVersion = version - rb->transform().version();
    collider.builtBodyRotation = rb->transform().rotation();
  }
}

void PhysicsWorld::Sync() {
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  // Bodies before colliders, and each kind in the order it joined, as a pass over all of them
  // would go: Box2D's contacts come out in the order its bodies and fixtures changed. Syncing
  // itself changes no transform, so nothing joins the queue meanwhile.
  auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
  std::swap(syncingBodies_, queuedBodies_);
  std::sort(syncingBodies_.begin(), syncingBodies_.end(), byOrder);
  for (BodyRecord* b : syncingBodies_) {
    b->queued = false;
    SyncBody(*b);
  }
  syncingBodies_.clear();
  std::swap(syncingColliders_, queuedColliders_);
  std::sort(syncingColliders_.begin(), syncingColliders_.end(), byOrder);
  for (ColliderRecord* c : syncingColliders_) {
    c->queued = false;
    SyncCollider(*c);
  }
  syncingColliders_.clear();
}

// ---- Stepping and contacts ----

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  ContactEvent event;
  // Weak references, since either collider may be destroyed before the contact is delivered.
  event.a = a->weak_from_this();
  event.b = b->weak_from_this();
  event.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  // Sensor contacts have no manifold points, so a trigger event carries the zero vector.
  event.point = contact->GetManifold()->pointCount > 0 ? FromB2(manifold.points[0]) : Vector2{};
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
  // This is b's velocity as seen from a: with a moving at 3 towards a resting b it is -3. Deliver
  // flips the sign when b is the receiver.
  event.relativeVelocity = FromB2(vb - va);
  // Only queued here: Box2D is locked during its step, and a handler could not create or destroy
  // bodies.
  world_.events_.push_back(std::move(event));
}

void PhysicsWorld::Step(float seconds) {
  // A world without a body (the kept scene's, as a rule) has nothing to step, and Box2D's step
  // would still read the clock for its profile several times over.
  if (world_.GetBodyCount() == 0) return;
  Sync();
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  for (auto& b : bodies_) {
    Rigidbody2D& body = *b->component;
    if (body.bodyType_ == RigidbodyType2D::Static) continue;
    Transform& t = body.transform();
    Vector3 p = t.position();
    b2Vec2 bp = b->body->GetPosition();
    t.SetPosition({bp.x, bp.y, p.z});
    if (!body.freezeRotation_) {
      Vector3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, b->body->GetAngle() * kRad2Deg});
    }
    b->syncedVersion = t.version();
    // Pulled positions are already in the body, and so in the colliders on its own transform.
    for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderRecord& c = RecordOf(f);
      if (&c.component->transform() == &t) c.syncedVersion = b->syncedVersion;
    }
  }
}

void PhysicsWorld::DeliverContacts() {
  // The queue is emptied before any handler runs, so contacts recorded meanwhile wait for the next
  // delivery.
  auto events = std::exchange(events_, {});
  for (const auto& event : events) {
    auto a = std::static_pointer_cast<Collider2D>(event.a.lock());
    auto b = std::static_pointer_cast<Collider2D>(event.b.lock());
    // A handler of an earlier event may have destroyed either one. The two locks keep both
    // colliders alive through both deliveries.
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
  // From the receiver's side, collider is the one that was hit and otherCollider is the receiver's
  // own.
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
      // Checked for each component just before its call, as an earlier handler may have disabled
      // it.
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

ColliderRecord& PhysicsWorld::RecordOf(b2Fixture* fixture) {
  return *reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

bool PhysicsWorld::InMask(const Collider2D& collider, int layerMask) const {
  int layer = collider.gameObject().layer();
  // The range check comes first because shifting by a negative or too large layer is undefined.
  // Layer 5 passes when the mask contains 32.
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

namespace {

// Passes each fixture that Box2D's tree reports for a box on to a test. The tree works with
// enlarged bounding boxes, so a reported fixture need not touch the shape asked about and the test
// has to decide.
template <class Test>
class AabbCollector : public b2QueryCallback {
 public:
  explicit AabbCollector(Test test) : test_(std::move(test)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    test_(fixture);
    // Returning true continues the query; false would end it at the first candidate.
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
    // The earliest registered collider wins, so the answer does not depend on the order in which
    // the tree reports fixtures.
    if (!best || c->record_->order < best->record_->order) best = c;
  });
  b2AABB box;
  // The small margin only gives the search box some area; TestPoint above still uses the exact
  // point.
  box.lowerBound = p - b2Vec2(0.001f, 0.001f);
  box.upperBound = p + b2Vec2(0.001f, 0.001f);
  world_.QueryAABB(&collect, box);
  return best;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask) {
  Sync();
  std::vector<Collider2D*> found;
  b2Vec2 p = ToB2(point);
  AabbCollector collect([&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (InMask(*c, layerMask) && f->TestPoint(p)) found.push_back(c);
  });
  b2AABB box;
  box.lowerBound = p - b2Vec2(0.001f, 0.001f);
  box.upperBound = p + b2Vec2(0.001f, 0.001f);
  world_.QueryAABB(&collect, box);
  // The tree reports in no useful order; sorting puts the collider that OverlapPoint would return
  // first.
  std::sort(found.begin(), found.end(),
            [](Collider2D* a, Collider2D* b) { return a->record_->order < b->record_->order; });
  return found;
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
    // Tests the real shapes, so a circle near a box's corner that meets only its bounding box is
    // not a match. The zeros are child indices: a circle and a polygon have one child each.
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) return;
    if (!best || c->record_->order < best->record_->order) best = c;
  });
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(radius, radius);
  box.upperBound = ToB2(point) + b2Vec2(radius, radius);
  world_.QueryAABB(&collect, box);
  return best;
}

namespace {
template <class Accept>
class ClosestRay : public b2RayCastCallback {
 public:
  explicit ClosestRay(Accept accept) : accept_(std::move(accept)) {}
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
  Accept accept_;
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
  // Most rays run along an axis: a direction already of unit length is what normalising it
  // would give, bit for bit, without the root and the division.
  Vector2 dir = direction.x * direction.x + direction.y * direction.y == 1 ? direction
                                                                           : direction.normalized();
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
