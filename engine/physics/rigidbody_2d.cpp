/*
 * Ties bodies and colliders to the Box2D world of their scene. Enabling a component adds it to
 * that world, and disabling removes it through record_. Body setters store the value on the
 * component first and pass it to the Box2D body when there is a record, so a value set earlier is
 * kept. Getters prefer the live body and fall back on the component or its transform.
 */
#include "engine/physics/physics_world.h"
#include "platform/engine/physics.h"

namespace engine {

void Rigidbody2D::OnEnable() { gameObject().scene().physics().Add(*this); }

void Rigidbody2D::OnDisable() {
  if (record_) record_->world->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (record_)
    record_->body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                           : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody);
}

// Reads the live body, since velocity_ holds just the last value set and does not follow the
// simulation.
Vector2 Rigidbody2D::velocity() const {
  return record_ ? PhysicsWorld::FromB2(record_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (record_) {
    record_->body->SetLinearVelocity(PhysicsWorld::ToB2(velocity));
    // Box2D does not move a sleeping body, so it is woken for the new velocity to act.
    record_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (record_) record_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (record_) record_->body->SetFixedRotation(freeze);
}

Vector2 Rigidbody2D::position() const {
  return record_ ? PhysicsWorld::FromB2(record_->body->GetPosition()) : transform().position().xy();
}

// ---- Colliders ----

void Collider2D::OnEnable() { gameObject().scene().physics().Add(*this); }

void Collider2D::OnDisable() {
  if (record_) record_->world->Remove(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (record_ && record_->fixture) record_->fixture->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
  if (!record_) return;  // built afresh when it joins a world
  record_->world->MarkShapeChanged(*record_);
}

// The nearest active body wins, starting at the collider's own object; a disabled one is passed
// over and the search goes on upward.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) {
      return rb;
    }
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!record_) return false;
  // Must come before the fixture is read, so that the test uses what Sync leaves; a fixture still
  // null counts as no overlap.
  record_->world->Sync();
  return record_->fixture && record_->fixture->TestPoint(PhysicsWorld::ToB2(point));
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

}  // namespace engine
