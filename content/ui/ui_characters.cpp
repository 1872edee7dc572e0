#include "content/ui/ui_characters.h"

#include "content/ui/ui_kit.h"

namespace content::ui {

using namespace engine;

SkeletonGraphic& MakeCharacter(GameObject& parent, const std::string& name,
                               std::shared_ptr<const SkeletonData> data, Vector2 feet, float scale,
                               const std::string& animation, Vector2 units) {
  GameObject& object = MakeElement(parent, name, {0.5f, 0.5f}, feet, units * scale);
  static_cast<RectTransform&>(object.transform()).pivot = {0.5f, 0};
  auto& graphic = object.AddComponent<SkeletonGraphic>();
  graphic.skeletonData = std::move(data);
  graphic.referenceScale = scale;
  graphic.initialAnimation = animation;
  return graphic;
}

}  // namespace content::ui
