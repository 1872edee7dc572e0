#pragma once
// A posed skeleton's shapes as triangles and images: what the world painter and the UI painter
// both draw for a character.

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/world_painter.h"
#include "platform/skeleton.h"

namespace engine {

// Scratch storage a painter keeps between skeletons, so a frame allocates nothing for them.
struct SkeletonMeshScratch {
  std::vector<DrawCommand> commands;
  std::vector<Vector2> outline;
};

// Draws every visible shape back to front through `root` (skeleton units to screen pixels), each
// shape's colour multiplied by `tint`.
void PaintSkeletonShapes(DrawList& list, const Skeleton& skeleton, const Affine2D& root, Color tint,
                         const PaintSettings& settings, SkeletonMeshScratch& scratch);

}  // namespace engine
