#include "platform/engine/camera.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"

namespace engine {

// Asked for several times a frame (every resting tile, the pointer, the runner), so it stops at
// the first match rather than listing every tagged object of the scene first: the main camera is
// made early in a scene, and a level holds hundreds of objects after it.
Camera* Camera::main() {
  Camera* found = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || o.tag() != "MainCamera") return true;
    if (auto* camera = o.GetComponent<Camera>(); camera && camera->isActiveAndEnabled()) {
      found = camera;
    }
    return found == nullptr;
  });
  return found;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::HalfHeightAtPlane() const {
  if (orthographic) return orthographicSize;
  float distance = std::fabs(transform().position().z);
  if (distance < 1e-3f) distance = 10;
  return distance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float halfH = HalfHeightAtPlane();
  float halfW = halfH * aspect();
  Vector3 c = transform().position();
  float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  return {c.x + nx * halfW, c.y + ny * halfH, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  float halfH = HalfHeightAtPlane();
  float halfW = halfH * aspect();
  Vector3 c = transform().position();
  float nx = (world.x - c.x) / halfW;
  float ny = (world.y - c.y) / halfH;
  return {(nx + 1) * 0.5f * static_cast<float>(Screen::width()),
          (ny + 1) * 0.5f * static_cast<float>(Screen::height()), 0};
}

}  // namespace engine
