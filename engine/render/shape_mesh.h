#pragma once
// Tessellation of the shapes the game draws: outlines of rounded rectangles and ellipses, the
// clip that filled images need, and the flat-shaded looks of the world's sprite shapes.

#include <vector>

#include "engine/render/draw_list.h"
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

// The colour darkened (factor < 1) or brightened towards white (amount in [0, 1]).
Color Shade(Color color, float factor);
Color Tint(Color color, float amount);

// Draws a sprite's shape spanning `size` around its local origin, through `toScreen` (its local
// frame to screen pixels). `seconds` only animates the look (the saw spins, the bolt flickers).
void PaintSpriteShape(DrawList& list, SpriteShape shape, Vector2 size, Color color,
                      const Affine2D& toScreen, float seconds);

}  // namespace engine
