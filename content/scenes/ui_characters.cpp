#include "content/scenes/ui_characters.h"

#include "content/scenes/ui_kit.h"

namespace content::ui {

using namespace engine;

namespace {
// The characters are about two units tall and one wide, feet at their origin.
constexpr Vector2 kCharacterUnits{1.2f, 2.2f};
}  // namespace

SkeletonGraphic& MakeCharacter(GameObject& parent, const std::string& name,
                               std::shared_ptr<const SkeletonData> data, Vector2 feet, float scale,
                               const std::string& animation) {
  GameObject& object = MakeElement(parent, name, {0.5f, 0.5f}, feet, kCharacterUnits * scale);
  static_cast<RectTransform&>(object.transform()).pivot = {0.5f, 0};
  auto& graphic = object.AddComponent<SkeletonGraphic>();
  graphic.skeletonData = std::move(data);
  graphic.referenceScale = scale;
  graphic.initialAnimation = animation;
  return graphic;
}

}  // namespace content::ui
