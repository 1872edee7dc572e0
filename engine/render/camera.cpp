#include "platform/engine/camera.h"

#include <cmath>
#include <vector>

#include "engine/core/module.h"
#include "engine/core/scenes.h"
#include "engine/render/cameras.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"

namespace engine {

namespace {

// The running engine's cameras, or nullptr outside any engine (where no camera is listed).
CamerasModule* Cameras() { return FindModule<CamerasModule>(); }

bool InLoadedScene(const GameObject& object) {
  ScenesModule* scenes = FindModule<ScenesModule>();
  bool loaded = false;
  if (scenes)
    scenes->ForEachScene([&](Scene& scene) { loaded = loaded || &scene == &object.scene(); });
  return loaded;
}

}  // namespace

Camera::Camera() {
  if (CamerasModule* cameras = Cameras()) cameras->live.push_back(this);
}

Camera::~Camera() {
  if (CamerasModule* cameras = Cameras()) std::erase(cameras->live, this);
}

// Asked for several times a frame (every object that maps the pointer, the painter). When one live
// camera alone is one the search below could take, the answer is that camera; otherwise it
// searches, and stops at the first match rather than listing every tagged object of the scene
// first. A level's cameras are few, so looking through them costs next to nothing.
Camera* Camera::main() {
  CamerasModule* cameras = Cameras();
  if (!cameras) return nullptr;
  Camera* candidate = nullptr;
  int candidates = 0;
  for (const Camera* live : cameras->live) {
    GameObject& o = live->gameObject();
    bool takeable = !o.destroyed() && o.activeInHierarchy() && o.tag() == "MainCamera" &&
                    o.GetComponent<Camera>() == live && live->isActiveAndEnabled() &&
                    InLoadedScene(o);
    if (!takeable) continue;
    candidate = const_cast<Camera*>(live);
    ++candidates;
  }
  if (candidates == 1) return candidate;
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
