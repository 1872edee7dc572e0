/*
 * Creates a skeleton instance on demand and turns the empty results of animation and skin calls
 * into exceptions that name the owning object. The instance lives in the caller's unique_ptr, so
 * later calls reuse it and its playback state.
 */
#include "engine/anim/skeleton_calls.h"

#include "platform/engine/errors.h"
#include "platform/engine/object.h"

namespace engine {

SkeletonInstance& EnsureSkeletonInstance(std::unique_ptr<SkeletonInstance>& instance,
                                         const std::shared_ptr<const SkeletonData>& data,
                                         const std::string& initialSkin, const GameObject& owner,
                                         std::string_view kind) {
  // When this throws, the pointer stays null, so a later call checks the data again.
  if (!instance) {
    if (!data) {
      throw MissingReferenceError(std::string(kind) + " on '" + owner.name() +
                                  "' has no skeleton data.");
    }
    instance = std::make_unique<SkeletonInstance>(data);
    if (!initialSkin.empty()) instance->skeleton.SetSkin(initialSkin);
    // Posing here gives the caller computed world transforms even before the first update.
    instance->Pose();
  }
  return *instance;
}

TrackEntry& SetAnimationOrThrow(AnimationState& state, int track, const Animation& animation,
                                bool loop, const GameObject& owner, std::string_view kind) {
  TrackEntry* entry = state.SetAnimation(track, animation, loop);
  if (!entry)
    throw EngineError(std::string(kind) + " on '" + owner.name() + "': " + state.lastError());
  return *entry;
}

Animation FindAnimationOrThrow(const std::shared_ptr<const SkeletonData>& data,
                               std::string_view name, const GameObject& owner) {
  // Null data ends in the same "Animation not found" error as an unknown name, not in
  // MissingReferenceError.
  Animation animation = data ? data->FindAnimation(name) : Animation{};
  if (!animation) {
    throw EngineError("Animation not found: '" + std::string(name) + "' on '" + owner.name() +
                      "'.");
  }
  return animation;
}

void SetSkinOrThrow(Skeleton& skeleton, std::string_view name, const GameObject& owner) {
  if (!skeleton.SetSkin(name)) {
    throw EngineError("Skin not found: '" + std::string(name) + "' on '" + owner.name() + "'.");
  }
}

}  // namespace engine
