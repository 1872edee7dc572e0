#pragma once
// The runner and the cat drawn on a canvas, for the menus.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/skeleton_graphic.h"

namespace content::ui {

// A skeleton standing with its feet at `feet` (reference units from the parent's centre), one
// skeleton unit drawn `scale` reference units large, looping `animation`.
engine::SkeletonGraphic& MakeCharacter(engine::GameObject& parent, const std::string& name,
                                       std::shared_ptr<const engine::SkeletonData> data,
                                       engine::Vector2 feet, float scale,
                                       const std::string& animation = "idle");

}  // namespace content::ui
