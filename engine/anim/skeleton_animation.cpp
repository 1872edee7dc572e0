/*
 * Plays skeleton animations on a game object, advancing them by game time each frame. The skeleton
 * and its tracks are made on first use, so a skin or an animation can be set before Awake runs.
 * Awake then starts the initial animation, if one is named, and poses the result.
 */
#include "platform/skeleton_animation.h"

#include "engine/anim/skeleton_calls.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr std::string_view kAnimationKind = "SkeletonAnimation";
}

SkeletonInstance& SkeletonAnimation::Instance() {
  return EnsureSkeletonInstance(instance_, skeletonData, initialSkinName, gameObject(),
                                kAnimationKind);
}

void SkeletonAnimation::Awake() {
  SkeletonInstance& instance = Instance();
  // Looped on track 0, this replaces whatever was started there before Awake.
  if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, true);
  // Posed again, since the instance was first posed before this animation began.
  instance.Pose();
}

void SkeletonAnimation::Update() { Instance().Update(Time::deltaTime()); }

AnimationState& SkeletonAnimation::animationState() { return Instance().state; }
Skeleton& SkeletonAnimation::skeleton() { return Instance().skeleton; }

TrackEntry& SkeletonAnimation::SetAnimation(int track, const Animation& animation, bool loop) {
  return SetAnimationOrThrow(Instance().state, track, animation, loop, gameObject(),
                             kAnimationKind);
}

TrackEntry& SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimation(track, FindAnimation(name), loop);
}

Animation SkeletonAnimation::FindAnimation(std::string_view name) const {
  return FindAnimationOrThrow(skeletonData, name, gameObject());
}

void SkeletonAnimation::SetSkin(std::string_view name) {
  SetSkinOrThrow(Instance().skeleton, name, gameObject());
}

}  // namespace engine
