#pragma once
// The runner and the cat drawn on a canvas, for the menus.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/skeleton_graphic.h"

namespace content::ui {

// The runner and the cat are about two units tall and one wide, feet at their origin.
inline constexpr engine::Vector2 kCharacterUnits{1.2f, 2.2f};

// A skeleton standing with its feet at `feet` (reference units from the parent's centre), one
// skeleton unit drawn `scale` reference units large, looping `animation`. Its rectangle, which
// the layout keeps clear of other elements, is `units` skeleton units about its feet.
engine::SkeletonGraphic& MakeCharacter(engine::GameObject& parent, const std::string& name,
                                       std::shared_ptr<const engine::SkeletonData> data,
                                       engine::Vector2 feet, float scale,
                                       const std::string& animation = "idle",
                                       engine::Vector2 units = kCharacterUnits);

// The runner and the cat facing each other across a strip of the stage's ground, soil under a
// grass cap, with their feet on it.
struct RunnerAndCat {
  engine::Vector2 feet;  // the point between their feet, reference units from the parent's centre
  float apart = 0;       // from the runner's feet to the cat's
  float scale = 0;       // as MakeCharacter's
  float groundWidth = 0;
  std::string runnerAnimation = "idle";
};
void MakeRunnerAndCat(engine::GameObject& parent, const RunnerAndCat& pair);

}  // namespace content::ui
