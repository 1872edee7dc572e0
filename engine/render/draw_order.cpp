/*
 * Collects what shows in the loaded scenes, then sorts it by sorting order. Objects that are
 * inactive or destroyed and components that are disabled are left out.
 */
#include "engine/render/draw_order.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/skeleton_animation.h"

namespace engine {

std::vector<Drawable> WorldDrawablesBackToFront() {
  std::vector<Drawable> found;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return true;
    for (const auto& owned : object.components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
        found.push_back({Drawable::Kind::Sprite, sprite, sprite->sortingOrder});
      } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        // The mesh renderer gives only the sorting order; the skeleton animation beside it is what
        // gets listed, and without an active one that has data nothing is.
        auto* skeleton = object.GetComponent<SkeletonAnimation>();
        if (skeleton && skeleton->isActiveAndEnabled() && skeleton->skeletonData) {
          found.push_back({Drawable::Kind::Skeleton, skeleton, mesh->sortingOrder});
        }
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
        if (particles->particleCount() > 0) {
          found.push_back({Drawable::Kind::Particles, particles, particles->sortingOrder});
        }
      }
    }
    return true;
  });
  // Stability keeps the scene order among equals: A, B, C with orders 0, 5, 0 become A, C, B.
  std::stable_sort(found.begin(), found.end(),
                   [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
  return found;
}

}  // namespace engine
