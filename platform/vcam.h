#pragma once
// Virtual cameras: scene objects that say where the real camera should look, and a driver on the
// real camera that obeys the one in charge.
//
// Each frame, after every LateUpdate (so whatever moves a target in LateUpdate is framed in the
// same frame), each active VirtualCameraDriver picks the live virtual camera of highest priority,
// ties going to the one enabled last, and writes its own Camera from it:
//   - the lens: the orthographic size if the camera is orthographic, else the field of view (the
//     camera keeps its projection; whoever switches it decides which lens value is used);
//   - the position: x and y from the virtual camera's framing; the camera keeps its z.
// A virtual camera is live while its component is enabled on an active object that is not being
// destroyed. With no live virtual camera the driver leaves its camera alone.
//
// Framing: the virtual camera moves itself so that its target appears at (screenX, screenY) of
// the view, and the driver puts the camera where the virtual camera is. The target is the follow
// target, or the look-at target when there is no follow target (the camera never turns, so
// framing is the one way it can look at something). With neither, or once both are destroyed,
// the virtual camera stays where it is, and so does the camera it drives; so it does, with a
// warning, when its target is itself or one of its children.
//
// Screen coordinates of the framing count from the top-left corner of the view: screenX 0 is the
// left edge and 1 the right; screenY 0 is the top edge and 1 the bottom. (0.5, 0.5) centres the
// target; a larger screenY shows the target lower in the view, which moves the camera up.

#include "platform/engine/camera.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace engine {

struct VirtualCameraLens {
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees, for a perspective camera
};

struct FramingTransposer {
  float screenX = 0.5f;  // 0 left edge … 1 right edge
  float screenY = 0.5f;  // 0 top edge … 1 bottom edge
  // Added to the target's position before framing: frames a point beside the target's origin.
  Vector2 trackedObjectOffset;
  // Seconds the camera takes to cover 99 % of a jump of its target; 0 follows at once. The damped
  // path does not depend on how the time is cut into frames.
  float damping = 0;
  // Seconds the camera takes, easing in and out, to swing over to a new target when the follow
  // (or look-at) target changes; 0 cuts to it. Damping does not apply while it swings.
  float retargetBlend = 0;
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  VirtualCameraLens lens;
  FramingTransposer framing;

  // Whether the drivers may use this virtual camera now.
  bool live() const;
  // What the framing places: the follow target, else the look-at target; nullptr with neither.
  Transform* framedTarget() const;

  // Where a camera of the given view half-height and aspect stands to show `point` at the
  // framing's screen position (z is 0).
  Vector3 FramedPosition(Vector3 point, float halfHeight, float aspect) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameraDriver;
  // Writes the lens into `camera`, then moves this virtual camera for this frame's view through
  // it (once per frame, however many drivers ask). A cut skips the damping.
  void Steer(Camera& camera, float deltaTime, bool cut);
  void ApplyLens(Camera& camera);
  // Where the camera stands this frame on its swing from `blendFrom_` to `wanted`.
  Vector3 Swing(Vector3 wanted, float deltaTime);
  uint64_t movedOnFrame_ = 0;
  bool moved_ = false;
  bool warnedBadLens_ = false;
  bool warnedSelfTarget_ = false;
  Ref<Transform> framedLast_;
  bool swinging_ = false;
  Vector3 blendFrom_;
  float blendElapsed_ = 0;
};

class VirtualCameraDriver : public Component {
 public:
  // Damps with real time instead of game time, so framing goes on while the game is paused.
  bool ignoreTimeScale = false;

  // The virtual camera that drove the camera on the last frame, if it is still there.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameraModule;
  void Drive();
  Ref<VirtualCamera> active_;
  bool warnedNoCamera_ = false;
};

// The orthographic size at which a view of the given aspect (width / height) shows a centred
// rectangle of `size` world units whole, with `margin` world units to spare on every side.
float OrthographicSizeToFit(Vector2 size, float aspect, float margin = 0);

}  // namespace engine
