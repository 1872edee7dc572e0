#include "platform/skeleton_graphic.h"

#include "engine/anim/skeleton_calls.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr std::string_view kKind = "SkeletonGraphic";
}

SkeletonInstance& SkeletonGraphic::Instance() {
  return EnsureSkeletonInstance(instance_, skeletonData, initialSkinName, gameObject(), kKind);
}

void SkeletonGraphic::Awake() {
  SkeletonInstance& instance = Instance();
  if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, true);
  instance.Pose();
}

void SkeletonGraphic::Update() {
  Instance().Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

AnimationState& SkeletonGraphic::animationState() { return Instance().state; }
Skeleton& SkeletonGraphic::skeleton() { return Instance().skeleton; }

TrackEntry& SkeletonGraphic::SetAnimation(int track, const Animation& animation, bool loop) {
  return SetAnimationOrThrow(Instance().state, track, animation, loop, gameObject(), kKind);
}

TrackEntry& SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimation(track, FindAnimation(name), loop);
}

Animation SkeletonGraphic::FindAnimation(std::string_view name) const {
  return FindAnimationOrThrow(skeletonData, name, gameObject());
}

void SkeletonGraphic::SetSkin(std::string_view name) {
  SetSkinOrThrow(Instance().skeleton, name, gameObject());
}

const Skeleton* SkeletonGraphic::posedSkeleton() const {
  return instance_ ? &instance_->skeleton : nullptr;
}

std::optional<Affine2D> SkeletonGraphic::SkeletonToScreen() const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (!rect) return std::nullopt;
  Rect layout = rect->canvasRect();
  if (layout.width <= 0 || layout.height <= 0) return std::nullopt;
  Rect screen = rect->screenRect();
  // Screen pixels per reference unit on each axis: the canvas's scale and every local scale.
  float sx = screen.width / layout.width, sy = screen.height / layout.height;
  if (sx == 0 || sy == 0) return std::nullopt;
  Vector2 feet{screen.x + screen.width * rect->pivot.x, screen.y + screen.height * rect->pivot.y};
  float mirror = flipX ? -1.0f : 1.0f;
  return Affine2D{mirror * sx * referenceScale, 0, 0, sy * referenceScale, feet.x, feet.y};
}

}  // namespace engine
