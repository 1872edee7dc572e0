#pragma once
// Where an object is: position, rotation and scale, relative to a parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class Space { Self, World };

// Hears of every change of the transform it watches, or of any transform above that one: physics
// learns from it which bodies code moved, without looking at every body.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation (Euler angles in degrees, applied Z, X, Y) and scale, with a parent.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return PlacedLocalPosition(); }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // World Euler angles. Setting them stores the given values exactly (no wrapping).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // A direction and length in this transform's space, in the world's: scaled and turned, not moved.
  Vector3 TransformVector(Vector3 local) const;
  void Translate(Vector3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view name) const;  // a direct child by name
  Transform& root();
  // Its place among its parent's children (0 for a root). Order is drawing order in the UI and
  // the order a layout group places children in.
  int GetSiblingIndex() const;
  // Moves it to `index` among its siblings, clamped to their range; the others keep their order.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Unparents every child, keeping where each is in the world.
  void DetachChildren();
  // The direct children, in order.
  const std::vector<Transform*>& children() const { return children_; }

  // Bumped on every change of this transform or of any ancestor: physics uses it to notice
  // moves made by code.
  uint64_t version() const;
  // The watcher hears of each change from now until it is removed, which it must be before this
  // transform goes.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 protected:
  // Where this transform's own space sits in its parent's: its origin, and the scale of its axes.
  // A plain transform stores them; a UI element derives them from its layout, so that what it
  // reads is where it is drawn. Every position and scale accessor goes through these.
  virtual Vector3 PlacedLocalPosition() const { return localPosition_; }
  virtual void PlaceLocalPosition(Vector3 p) { localPosition_ = p; }
  virtual Vector3 PlacedScale() const { return localScale_; }
  Vector3 storedLocalPosition() const { return localPosition_; }

 private:
  void Touch() {
    ++ownVersion_;
    if (watchedBelow_ > 0) TellWatchers();
  }
  void TellWatchers();
  // Adds to the count of watchers under this transform and under each of its ancestors.
  void CountWatched(int delta);

  Vector3 localPosition_;
  Vector3 localEuler_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 0;
  std::vector<TransformWatcher*> watchers_;
  int watchedBelow_ = 0;  // the watchers of this transform and of every transform under it
};

}  // namespace engine
