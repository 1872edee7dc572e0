/*
 * Collects the skeleton's draw commands through the root transform, then adds each in turn as an
 * image or a filled outline. The commands and the outline live in the caller's scratch, which is
 * overwritten as it goes.
 */
#include "engine/render/skeleton_mesh.h"

#include <algorithm>

#include "engine/render/shape_mesh.h"
#include "engine/render/view_mapping.h"

namespace engine {

void PaintSkeletonShapes(DrawList& list, const Skeleton& skeleton, const Affine2D& root, Color tint,
                         const PaintSettings& settings, SkeletonMeshScratch& scratch) {
  skeleton.CollectDrawCommands(scratch.commands, root);
  for (const DrawCommand& command : scratch.commands) {
    const AttachmentData& shape = *command.attachment;
    Color color{command.color.r * tint.r, command.color.g * tint.g, command.color.b * tint.b,
                command.color.a * tint.a};
    float pixels = PixelsPerUnit(command.transform);
    // A rounded rectangle curves only at its corners, so the corner radius sets its detail; other
    // shapes use half their longer side.
    float curve = shape.shape == ShapeKind::RoundedRectangle
                      ? shape.cornerRadius
                      : std::max(shape.width, shape.height) / 2;
    std::vector<Vector2>& outline = scratch.outline;
    outline.clear();
    AppendShapeOutline(command, outline, SegmentsForRadius(curve * pixels));
    // An image needs exactly four corners, so other shapes, and rectangles whose image is
    // unavailable, are filled with flat colour.
    if (!shape.image.empty() && shape.shape == ShapeKind::Rectangle &&
        settings.imageAvailable(shape.image)) {
      list.AddImage(shape.image, {outline[0], outline[1], outline[2], outline[3]}, color);
    } else {
      list.AddConvex(outline, color);
    }
  }
}

}  // namespace engine
