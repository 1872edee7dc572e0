/*
 * Plays a skeleton in the UI and works out the map that places it on the screen. Playing it,
 * changing its skin or asking for its state makes the instance on first use. The posed getters
 * only look: they return null while there is no instance and never make one.
 */
#include "platform/skeleton_graphic.h"

#include <array>

#include "engine/anim/skeleton_calls.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr std::string_view kGraphicKind = "SkeletonGraphic";
}

SkeletonInstance& SkeletonGraphic::Instance() {
  return EnsureSkeletonInstance(instance_, skeletonData, initialSkinName, gameObject(),
                                kGraphicKind);
}

void SkeletonGraphic::Awake() {
  SkeletonInstance& instance = Instance();
  if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, true);
  instance.Pose();
}

void SkeletonGraphic::Update() {
  // Unscaled time keeps the figure moving while the game's time scale is zero.
  Instance().Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

AnimationState& SkeletonGraphic::animationState() { return Instance().state; }
Skeleton& SkeletonGraphic::skeleton() { return Instance().skeleton; }

TrackEntry& SkeletonGraphic::SetAnimation(int track, const Animation& animation, bool loop) {
  return SetAnimationOrThrow(Instance().state, track, animation, loop, gameObject(), kGraphicKind);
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

const TrackEntry* SkeletonGraphic::posedTrack() const {
  return instance_ ? instance_->state.GetCurrent(0) : nullptr;
}

std::optional<Affine2D> SkeletonGraphic::SkeletonToScreen() const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (!rect) return std::nullopt;
  Rect own = rect->rect();
  // Both sizes are divisors below, so an empty rectangle has no map.
  if (own.width <= 0 || own.height <= 0) return std::nullopt;
  // The rectangle's own map onto the screen, the one its drawing and presses use: its axes carry
  // the canvas's scale, every local scale and every turn above it.
  std::array<Vector2, 4> corners = rect->screenCorners();
  // Screen distance per local unit: an unturned rectangle 200 wide that spans 100 on screen gives
  // across = (0.5, 0). With a referenceScale of 80, one skeleton unit is then 40 wide on screen.
  Vector2 across = (corners[1] - corners[0]) / own.width,
          up = (corners[3] - corners[0]) / own.height;
  // An axis squeezed to nothing, by a zero scale for example, leaves no usable map.
  if (across == Vector2{} || up == Vector2{}) return std::nullopt;
  Vector2 feet = rect->TransformPoint(Vector3::zero()).xy();
  // Only the x axis changes sign, so a flipped figure turns about its origin and its feet stay
  // put.
  float mirror = flipX ? -1.0f : 1.0f;
  float k = referenceScale;
  return Affine2D{mirror * k * across.x, mirror * k * across.y, k * up.x, k * up.y, feet.x, feet.y};
}

}  // namespace engine
