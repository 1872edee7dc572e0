#pragma once
// Cameras. The main camera is the first enabled camera on an active object tagged "MainCamera".
// The world is flat at z = 0; the camera looks along +Z from its own z (normally −10).

#include "platform/engine/object.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  static Camera* main();

  Color backgroundColor = Color::FromBytes(130, 201, 223);
  bool orthographic = true;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees, for the perspective projection
  int depth = 0;

  // For the perspective projection: half the view's height where it meets the plane z = 0.
  float HalfHeightAtPlane() const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float aspect() const;
};

}  // namespace engine
