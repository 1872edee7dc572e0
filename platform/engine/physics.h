#pragma once
// 2D physics on Box2D: rigid bodies, box colliders, contacts and queries. One unit is one metre;
// gravity is (0, -9.81). Moves made by code through a Transform are pushed into the bodies before
// each step and before each query; body positions are pulled back after each step. Contact and
// trigger calls are queued during the step and delivered after it, to both sides.
//
// Queries differ from Box2D's own defaults where the game relies on it: a ray or line cast also
// reports a collider that contains its start point (at distance 0); triggers are hit like solids;
// a disabled collider takes part in nothing.

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class PhysicsWorld;
// What the physics world keeps of a body or a collider while it is in the world: the world owns
// the record, the component holds one handle to it.
struct BodyRecord;
struct ColliderRecord;

// Named layers 0..31. 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// content names the others.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  Vector2 position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_;  // kept while no body exists yet
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  BodyRecord* record_ = nullptr;  // while the body is in a world
};

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // The body this collider is part of: its own object's, or the nearest ancestor's.
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector2 offset_;
  ColliderRecord* record_ = nullptr;  // while the collider is in a world

  virtual Vector2 BaseSize() const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 private:
  Vector2 BaseSize() const override { return size_; }
  Vector2 size_ = Vector2::one();
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other side's collider
  Collider2D* otherCollider = nullptr;  // the receiving side's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other side's body, if it has one
  GameObject* gameObject = nullptr;     // the other side's object
  Vector2 relativeVelocity;
  std::vector<Vector2> contacts;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector2 gravity() { return {0, -9.81f}; }
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 point, float radius,
                                   int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
