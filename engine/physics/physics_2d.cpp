/*
 * Backs the layer-name lookups and the static 2D queries: names are read from the current engine's
 * table, and each query goes to the active scene's world, which syncs queued transform and shape
 * changes before it answers.
 */
#include <array>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "platform/engine/physics.h"

namespace engine {

namespace {

PhysicsWorld& ActiveWorld() { return PhysicsModule::ActiveWorld(); }

// Outside any engine, the layers read as every engine starts them.
const LayerNames& CurrentLayerNames() {
  PhysicsModule* physics = FindModule<PhysicsModule>();
  return physics ? physics->layerNames : BuiltInLayerNames();
}

}  // namespace

const LayerNames& BuiltInLayerNames() {
  // Built once, on first use; slots left unset, such as 3, stay empty and count as unnamed.
  static const LayerNames names = [] {
    LayerNames n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int LayerMask::NameToLayer(std::string_view name) {
  const LayerNames& names = CurrentLayerNames();
  for (int i = 0; i < 32; ++i) {
    // Skipping empty slots makes an empty name give -1 rather than 3; of duplicate names, the
    // lowest layer wins.
    if (!names[i].empty() && names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? CurrentLayerNames()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // Unknown names add no bit: "Default" and "UI" give 1 | 32 = 33, and no known name gives 0,
    // which matches no layer.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  ModuleOf<PhysicsModule>().layerNames[CheckIndex(layer, 32)] = std::move(name);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return ActiveWorld().Raycast(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  Vector2 delta = end - start;
  // Raycast normalises delta itself; with start equal to end, it can still return a collider
  // containing that point.
  return ActiveWorld().Raycast(start, delta, delta.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  return ActiveWorld().OverlapCircle(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  return ActiveWorld().OverlapPoint(point, layerMask);
}

}  // namespace engine
