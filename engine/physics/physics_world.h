#pragma once
// The Box2D world of one scene, and the bridge between it and the scene's components.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/physics.h"

namespace engine {

// The bridge's state for one rigid body in a world. It watches its transform, and joins the
// world's queue to sync when that or one above it changes.
struct BodyRecord final : TransformWatcher {
  BodyRecord(Rigidbody2D& component, PhysicsWorld& world, uint64_t order)
      : component(&component), world(&world), order(order) {}
  void TransformChanged() override;

  Rigidbody2D* component;
  PhysicsWorld* world;
  uint64_t order;  // registration order: syncs go in it
  b2Body* body = nullptr;
  uint64_t syncedVersion = ~0ull;  // its transform's version when last synced
  bool queued = false;             // in the world's queue to sync
};

// The bridge's state for one collider in a world; it watches its transform as a body does.
struct ColliderRecord final : TransformWatcher {
  ColliderRecord(Collider2D& component, PhysicsWorld& world, uint64_t order)
      : component(&component), world(&world), order(order) {}
  void TransformChanged() override;

  Collider2D* component;
  PhysicsWorld* world;
  uint64_t order;  // registration order, for stable query results and the order of syncs
  bool queued = false;
  b2Fixture* fixture = nullptr;
  b2Body* ownBody = nullptr;        // a static body for a collider without a rigid body
  Rigidbody2D* attached = nullptr;  // the body it is part of, as of the last attachment
  uint64_t syncedVersion = ~0ull;   // its transform's version when last synced
  bool shapeDirty = true;
  // The shape as last built, in the body's frame.
  Vector3 builtScale{};
  Vector2 builtCenter{}, builtHalfSize{};
  float builtAngle = 0;
  // On a body's transform or under it: the versions along the way down from that transform, and
  // its rotation, as of the last build.
  uint64_t builtChainVersion = ~0ull;
  Quaternion builtBodyRotation{};
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // A collider's rigid body appeared or went: its fixture moves to the right body.
  void ReattachColliders(GameObject& root);

  // Pushes moves made by code into the bodies and rebuilds changed shapes: only those queued
  // since the last sync, by a change of their transforms or of their shapes.
  void Sync();
  void Queue(BodyRecord& body);
  void Queue(ColliderRecord& collider);
  void MarkShapeChanged(ColliderRecord& collider);
  void Step(float seconds);
  void DeliverContacts();

  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask);
  Collider2D* OverlapPoint(Vector2 point, int layerMask);
  // Every collider that contains the point, in the order they joined the world.
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);

  b2World& world() { return world_; }
  static b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
  static Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

 private:
  struct ContactEvent {
    std::weak_ptr<Component> a, b;  // the two colliders
    bool trigger;
    Vector2 point;
    Vector2 relativeVelocity;  // of b relative to a
  };
  class Listener : public b2ContactListener {
   public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;

   private:
    PhysicsWorld& world_;
  };

  void CreateBody(BodyRecord& body);
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& collider);
  void BuildFixture(ColliderRecord& collider, b2Body& body);
  void DestroyFixture(ColliderRecord& collider);
  b2Body& BodyFor(ColliderRecord& collider);
  bool InMask(const Collider2D& collider, int layerMask) const;
  static ColliderRecord& RecordOf(b2Fixture* fixture);
  static Collider2D* ColliderOf(b2Fixture* fixture) { return RecordOf(fixture).component; }
  void Deliver(Collider2D& receiver, Collider2D& other, const ContactEvent& event,
               bool receiverIsA);

  b2World world_;
  Listener listener_;
  // The records of the bodies and colliders in this world, in the order they came.
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<ContactEvent> events_;
  // What waits to be synced, and the lists a sync works through (kept to spare allocations).
  std::vector<BodyRecord*> queuedBodies_, syncingBodies_;
  std::vector<ColliderRecord*> queuedColliders_, syncingColliders_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
