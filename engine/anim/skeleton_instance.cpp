/*
 * Advances animation time, then applies the state before world transforms are computed, since
 * those build on the applied values.
 */
#include "platform/skeleton.h"

namespace engine {

SkeletonInstance::SkeletonInstance(std::shared_ptr<const SkeletonData> data)
    : skeleton(data), state(std::move(data)) {}

void SkeletonInstance::Update(float dt) {
  state.Update(dt);
  Pose();
}

void SkeletonInstance::Pose() {
  state.Apply(skeleton);
  skeleton.UpdateWorldTransforms();
}

}  // namespace engine
