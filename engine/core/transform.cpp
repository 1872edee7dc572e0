/*
 * Places objects in a tree: each transform stores its place relative to its parent, and world
 * values are worked out on request by walking up the parents. World setters turn their value into
 * the parent's space and hand it to the local setters, which store it and call Touch. Two numbers
 * follow the tree: a version summed along the parents, which tells of change, and a count of
 * watchers at or below each transform, which steers notification. SetParent keeps both right when
 * a branch moves.
 */
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

namespace {
// Brings an angle into 0 up to 360: -90 gives 270. A value within about 0.0005 of a full turn
// becomes 0, so rounding noise around zero does not read as 360.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can carry the sine just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.99999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Gimbal lock: put all of the remaining turn into Y.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

void Transform::SetLocalPosition(Vector3 p) {
  PlaceLocalPosition(p);
  Touch();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  // The angles are kept as given, so 450 reads back as 450, while SetLocalRotation derives wrapped
  // ones from the quaternion.
  localEuler_ = e;
  localRotation_ = Quaternion::Euler(e);
  Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  localEuler_ = q.eulerAngles();
  Touch();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse must multiply from the left.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::eulerAngles() const { return parent_ ? rotation().eulerAngles() : localEuler_; }

void Transform::SetEulerAngles(Vector3 e) {
  if (!parent_) {
    SetLocalEulerAngles(e);
  } else {
    // Under a parent the angles pass through a quaternion, so they may read back as a different
    // but equal set.
    SetRotation(Quaternion::Euler(e));
  }
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), PlacedScale()) : PlacedScale();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(local, PlacedScale()) + localPosition();
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(local, PlacedScale());
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: the ancestors first, then position, rotation and scale.
// An axis scaled to 0 has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition());
  Vector3 scale = PlacedScale();
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, scale.x), safeDiv(unrotated.y, scale.y),
          safeDiv(unrotated.z, scale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
  // Only the rotation applies to a Self delta; scale does not stretch the distance.
  Vector3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  SetPosition(position() + worldDelta);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so a transform is also refused as its own parent,
  // before anything has changed.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("SetParent: a transform cannot become a child of its own descendant.");
      return;
    }
  }
  // Read before relinking, since afterwards these would be computed through the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  uint64_t versionBefore = version();
  if (parent_) {
    // The whole branch's watcher count moves from the old ancestors to the new ones.
    parent_->CountWatched(-watchedBelow_);
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->CountWatched(watchedBelow_);
  }
  // The version is a sum along the parents: under new ones it could come out at a value it had
  // before, and a sync would take a moved transform for the one it saw then.
  uint64_t parentVersion = parent_ ? parent_->version() : 0;
  // With own version 3 under a parent at 10, the sum is 13; under a parent at 4 it would drop to
  // 7, so the own version is raised to 9.
  if (ownVersion_ + parentVersion <= versionBefore) ownVersion_ = versionBefore - parentVersion;
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Where the parent's scale is 0, the world scale is taken as the local one.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
    SetLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  Touch();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, so the index counts the remaining siblings: moving A in A, B, C to
  // 2 or beyond gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  parent_->Touch();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // A copy: each child leaves the list as it goes.
  std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

Transform& Transform::GetChild(int index) const {
  return *children_[CheckIndex(index, children_.size())];
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  watchers_.push_back(&watcher);
  CountWatched(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  if (std::erase(watchers_, &watcher) > 0) CountWatched(-1);
}

void Transform::CountWatched(int delta) {
  if (delta == 0) return;
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::TellWatchers() {
  for (TransformWatcher* watcher : watchers_) watcher->TransformChanged();
  // Only down the branches that hold a watcher: most of a scene's transforms have none.
  for (Transform* child : children_) {
    if (child->watchedBelow_ > 0) child->TellWatchers();
  }
}

// A change to an ancestor's own version shows here without visiting its descendants.
uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  for (Transform* p = parent_; p; p = p->parent_) v += p->ownVersion_;
  return v;
}

}  // namespace engine
