#include "platform/skeleton_animation.h"

#include "platform/engine/errors.h"
#include "platform/engine/time.h"

namespace engine {

SkeletonInstance& SkeletonAnimation::Instance() {
  if (!instance_) {
    if (!skeletonData) {
      throw MissingReferenceError("SkeletonAnimation on '" + gameObject().name() +
                                  "' has no skeleton data.");
    }
    instance_ = std::make_unique<SkeletonInstance>(skeletonData);
    if (!initialSkinName.empty()) instance_->skeleton.SetSkin(initialSkinName);
    instance_->Pose();
  }
  return *instance_;
}

void SkeletonAnimation::Awake() {
  SkeletonInstance& instance = Instance();
  if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, true);
  instance.Pose();
}

void SkeletonAnimation::Update() { Instance().Update(Time::deltaTime()); }

AnimationState& SkeletonAnimation::animationState() { return Instance().state; }
Skeleton& SkeletonAnimation::skeleton() { return Instance().skeleton; }

TrackEntry& SkeletonAnimation::SetAnimation(int track, const Animation& animation, bool loop) {
  AnimationState& state = Instance().state;
  TrackEntry* entry = state.SetAnimation(track, animation, loop);
  if (!entry)
    throw EngineError("SkeletonAnimation on '" + gameObject().name() + "': " + state.lastError());
  return *entry;
}

TrackEntry& SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimation(track, FindAnimation(name), loop);
}

Animation SkeletonAnimation::FindAnimation(std::string_view name) const {
  Animation animation = skeletonData ? skeletonData->FindAnimation(name) : Animation{};
  if (!animation) {
    throw EngineError("Animation not found: '" + std::string(name) + "' on '" +
                      gameObject().name() + "'.");
  }
  return animation;
}

void SkeletonAnimation::SetSkin(std::string_view name) {
  if (!Instance().skeleton.SetSkin(name)) {
    throw EngineError("Skin not found: '" + std::string(name) + "' on '" + gameObject().name() +
                      "'.");
  }
}

}  // namespace engine
