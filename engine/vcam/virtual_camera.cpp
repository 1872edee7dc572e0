#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/vcam/vcam_module.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/vcam.h"

namespace engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The share of the remaining distance to cover in `deltaTime`: after `damping` seconds 1 % is
// left. An exponential, so two frames of t cover what one frame of 2t covers.
float DampedShare(float damping, float deltaTime) {
  if (damping <= 0) return 1;
  return 1 - std::pow(0.01f, deltaTime / damping);
}

// Whether `target` is `camera` or one of its descendants.
bool MovesWith(const Transform& target, const Transform& camera) {
  for (const Transform* t = &target; t; t = t->parent()) {
    if (t == &camera) return true;
  }
  return false;
}

}  // namespace

bool VirtualCamera::live() const { return isActiveAndEnabled() && !gameObject().destroyed(); }

Transform* VirtualCamera::framedTarget() const {
  if (Transform* target = follow.get(); target && !target->gameObject().destroyed()) return target;
  if (Transform* target = lookAt.get(); target && !target->gameObject().destroyed()) return target;
  return nullptr;
}

Vector3 VirtualCamera::FramedPosition(Vector3 point, float halfHeight, float aspect) const {
  // Screen Y counts downwards, world y upwards: a target shown below the centre has the camera
  // above it.
  float x = point.x - (framing.screenX - 0.5f) * 2 * halfHeight * aspect;
  float y = point.y + (framing.screenY - 0.5f) * 2 * halfHeight;
  return {x, y, 0};
}

void VirtualCamera::OnEnable() { VirtualCameraModule::Current().Add(*this); }

void VirtualCamera::OnDisable() {
  if (auto* module = VirtualCameraModule::Existing()) module->Remove(*this);
}

void VirtualCamera::ApplyLens(Camera& camera) {
  bool usable =
      camera.orthographic
          ? std::isfinite(lens.orthographicSize) && lens.orthographicSize > 0
          : std::isfinite(lens.fieldOfView) && lens.fieldOfView > 0 && lens.fieldOfView < 180;
  if (usable) {
    if (camera.orthographic) {
      camera.orthographicSize = lens.orthographicSize;
    } else {
      camera.fieldOfView = lens.fieldOfView;
    }
    warnedBadLens_ = false;
    return;
  }
  // A zero or broken lens would collapse the view; the camera keeps the lens it has.
  if (!std::exchange(warnedBadLens_, true)) {
    Debug::LogWarning("VirtualCamera on '" + gameObject().name() + "' has an unusable lens (" +
                      (camera.orthographic
                           ? "orthographic size " + std::to_string(lens.orthographicSize)
                           : "field of view " + std::to_string(lens.fieldOfView)) +
                      "); the camera keeps its own.");
  }
}

void VirtualCamera::Steer(Camera& camera, float deltaTime, bool cut) {
  ApplyLens(camera);
  uint64_t frame = Time::frameCount();
  if (moved_ && movedOnFrame_ == frame) return;
  bool first = !moved_;
  moved_ = true;
  movedOnFrame_ = frame;

  Transform* target = framedTarget();
  if (!target) return;
  bool retargeted = !first && framedLast_.get() != target;
  framedLast_ = target->ref<Transform>();
  if (MovesWith(*target, transform())) {
    // Framing a target that moves with the virtual camera would push both away every frame.
    if (!std::exchange(warnedSelfTarget_, true)) {
      Debug::LogWarning("VirtualCamera on '" + gameObject().name() + "' has a target, '" +
                        target->gameObject().name() +
                        "', that moves with it; it stays where it is.");
    }
    return;
  }
  Vector3 point = target->position() + Vector3(framing.trackedObjectOffset);
  Vector3 wanted = FramedPosition(point, camera.HalfHeightAtPlane(), camera.aspect());
  if (!Finite(wanted)) return;

  Vector3 now = transform().position();
  if (cut) swinging_ = false;
  if (retargeted && !cut && framing.retargetBlend > 0) {
    swinging_ = true;
    blendFrom_ = now;
    blendElapsed_ = 0;
  }
  if (swinging_) {
    Vector3 at = Swing(wanted, deltaTime);
    transform().SetPosition({at.x, at.y, now.z});
    return;
  }
  float share = cut || first ? 1.0f : DampedShare(framing.damping, deltaTime);
  if (share < 1) {
    wanted.x = now.x + (wanted.x - now.x) * share;
    wanted.y = now.y + (wanted.y - now.y) * share;
  }
  transform().SetPosition({wanted.x, wanted.y, now.z});
}

Vector3 VirtualCamera::Swing(Vector3 wanted, float deltaTime) {
  blendElapsed_ += deltaTime;
  float t = std::clamp(blendElapsed_ / framing.retargetBlend, 0.0f, 1.0f);
  if (t >= 1) swinging_ = false;
  // Smoothstep: the swing leaves and arrives at rest, so neither end shows as a jolt.
  float eased = t * t * (3 - 2 * t);
  return blendFrom_ + (wanted - blendFrom_) * eased;
}

}  // namespace engine
