#pragma once
// What the world's and the UI's skeleton components share: the instance made on first use from
// the content's data, and the calls that turn a bad name into an engine error naming the object.

#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton.h"

namespace engine {

class GameObject;

// Makes the instance on first use, with the initial skin and posed; throws MissingReferenceError
// when there is no data. `kind` names the component in that error.
SkeletonInstance& EnsureSkeletonInstance(std::unique_ptr<SkeletonInstance>& instance,
                                         const std::shared_ptr<const SkeletonData>& data,
                                         const std::string& initialSkin, const GameObject& owner,
                                         std::string_view kind);

TrackEntry& SetAnimationOrThrow(AnimationState& state, int track, const Animation& animation,
                                bool loop, const GameObject& owner, std::string_view kind);
Animation FindAnimationOrThrow(const std::shared_ptr<const SkeletonData>& data,
                               std::string_view name, const GameObject& owner);
void SetSkinOrThrow(Skeleton& skeleton, std::string_view name, const GameObject& owner);

}  // namespace engine
