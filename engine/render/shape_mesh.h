#pragma once
// Tessellation of the shapes the engine draws: outlines of rounded rectangles and ellipses, the
// clip that filled images need, and the plain shapes of sprites.

#include <vector>

#include "engine/render/draw_list.h"
#include "platform/engine/painter.h"
#include "platform/engine/render.h"
#include "platform/skeleton.h"

namespace engine {

// Points for a curve of the given radius on screen: enough to look round, few for small ones.
int SegmentsForRadius(float radiusPixels);

// Outlines, counterclockwise, appended to `out`.
void AppendRoundedRectOutline(Vector2 center, Vector2 size, float radius, int cornerSteps,
                              std::vector<Vector2>& out);
void AppendEllipseOutline(Vector2 center, Vector2 radii, int segments, std::vector<Vector2>& out);

// Cuts a convex polygon down to its part left of x = limit (it stays convex).
void ClipConvexLeftOf(std::vector<Vector2>& polygon, float limit);

// Whether something spanning `size` in `color` shows at all: empty or wholly faded, it draws
// nothing.
bool IsDrawable(Vector2 size, Color color);

// Draws a sprite's plain shape spanning `size` around its local origin, through `toScreen` (its
// local frame to screen pixels).
void PaintSpriteShape(DrawList& list, SpriteShape shape, Vector2 size, Color color,
                      const Affine2D& toScreen);

}  // namespace engine
