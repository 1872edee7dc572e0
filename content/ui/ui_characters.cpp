/*
 * Stands skeleton figures on a canvas by their feet: the pair builder lays soil and grass first,
 * then places both figures through the single-character builder, half the gap either side of one
 * point.
 */
#include "content/ui/ui_characters.h"

#include "content/stage/characters.h"
#include "content/ui/ui_kit.h"

namespace content::ui {

using namespace engine;

SkeletonGraphic& MakeCharacter(GameObject& parent, const std::string& name,
                               std::shared_ptr<const SkeletonData> data, Vector2 feet, float scale,
                               const std::string& animation, Vector2 units) {
  GameObject& object = MakeElement(parent, name, {0.5f, 0.5f}, feet, units * scale);
  // MakeElement set the pivot to the centre; at the bottom middle, `feet` becomes where the
  // rectangle stands rather than its middle.
  static_cast<RectTransform&>(object.transform()).pivot = {0.5f, 0};
  auto& graphic = object.AddComponent<SkeletonGraphic>();
  graphic.skeletonData = std::move(data);
  graphic.referenceScale = scale;
  graphic.initialAnimation = animation;
  return graphic;
}

void MakeRunnerAndCat(GameObject& parent, const RunnerAndCat& pair) {
  constexpr float kGroundHeight = 40;
  Image& ground =
      MakePanel(parent, "Ground", {0.5f, 0.5f}, pair.feet - Vector2{0, kGroundHeight / 2},
                {pair.groundWidth, kGroundHeight}, Color::FromBytes(120, 86, 70));
  ground.cornerRadius = kGroundHeight / 2;
  ground.raycastTarget = false;
  // Pinned by its top edge, 6 above the soil's: the cap reaches from 6 above the feet line to 20
  // below it and overhangs the soil by 8 at each end.
  Image& grass = MakePanel(ground.gameObject(), "Grass", {0.5f, 1}, {0, 6},
                           {pair.groundWidth + 16, 26}, Color::FromBytes(108, 170, 92));
  grass.cornerRadius = 13;
  grass.raycastTarget = false;
  const Vector2 half{pair.apart / 2, 0};
  MakeCharacter(parent, "Runner", RunnerSkeleton(), pair.feet - half, pair.scale,
                pair.runnerAnimation);
  MakeCharacter(parent, "Cat", CatSkeleton(), pair.feet + half, pair.scale).flipX = true;
}

}  // namespace content::ui
