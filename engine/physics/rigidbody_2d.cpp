#include "engine/physics/physics_world.h"
#include "platform/engine/physics.h"

namespace engine {

void Rigidbody2D::OnEnable() { gameObject().scene().physics().Add(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (body_)
    body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
}

Vector2 Rigidbody2D::velocity() const {
  return body_ ? PhysicsWorld::FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) {
    body_->SetLinearVelocity(PhysicsWorld::ToB2(velocity));
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}

Vector2 Rigidbody2D::position() const {
  return body_ ? PhysicsWorld::FromB2(body_->GetPosition()) : transform().position().xy();
}

// ---- Colliders ----

void Collider2D::OnEnable() { gameObject().scene().physics().Add(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->MarkShapesDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) {
      return rb;
    }
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!world_) return false;
  world_->Sync();
  return fixture_ && fixture_->TestPoint(PhysicsWorld::ToB2(point));
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

}  // namespace engine
