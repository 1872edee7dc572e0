/*
 * Turns rectangles, rounded rectangles and ellipses into convex outlines, and paints a sprite's
 * plain shape from them. The outline builders append without clearing, so a caller that reuses a
 * vector empties it first. Clipping works on a finished outline and replaces it. Sprite shapes are
 * built around the local origin and handed to the painter with the map to the screen.
 */
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/view_mapping.h"

namespace engine {

int SegmentsForRadius(float radiusPixels) {
  // A radius of 25 gives ceil(22.5) = 23 segments; the clamp holds tiny curves at 8 and huge ones
  // at 64.
  return std::clamp(static_cast<int>(std::ceil(radiusPixels * 0.9f)), 8, 64);
}

void AppendRoundedRectOutline(Vector2 center, Vector2 size, float radius, int cornerSteps,
                              std::vector<Vector2>& out) {
  float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
  float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  if (r <= 0) {
    for (Vector2 v : {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}}) {
      out.push_back(center + v);
    }
    return;
  }
  const Vector2 corners[4] = {
      {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}, {hw - r, -hh + r}};
  int steps = std::max(1, cornerSteps);
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      // Corner 0 is the top right and sweeps 0 to 90 degrees, corner 1 the top left from 90 to
      // 180. Both ends of each arc are added, so the straight sides appear between one arc's last
      // point and the next one's first.
      float angle = (static_cast<float>(corner) + static_cast<float>(i) / steps) * kPi / 2;
      out.push_back(center + corners[corner] + Vector2{std::cos(angle), std::sin(angle)} * r);
    }
  }
}

void AppendEllipseOutline(Vector2 center, Vector2 radii, int segments, std::vector<Vector2>& out) {
  int n = std::max(3, segments);
  for (int i = 0; i < n; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(center + Vector2{radii.x * std::cos(angle), radii.y * std::sin(angle)});
  }
}

void ClipConvexLeftOf(std::vector<Vector2>& polygon, float limit) {
  std::vector<Vector2> kept;
  kept.reserve(polygon.size() + 2);
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    bool aIn = a.x <= limit, bIn = b.x <= limit;
    if (aIn) kept.push_back(a);
    if (aIn != bIn) {
      // The ends lie on opposite sides of the limit, so b.x - a.x is never zero. From (0, 0) to
      // (10, 0) with limit 4, t is 0.4 and the cut lands at (4, 0).
      float t = (limit - a.x) / (b.x - a.x);
      kept.push_back({limit, a.y + (b.y - a.y) * t});
    }
  }
  polygon = std::move(kept);
}

bool IsDrawable(Vector2 size, Color color) { return size.x > 0 && size.y > 0 && color.a > 0; }

void PaintSpriteShape(DrawList& list, SpriteShape shape, Vector2 size, Color color,
                      const Affine2D& toScreen) {
  if (!IsDrawable(size, color)) return;
  Painter paint(list, toScreen);
  float hw = size.x / 2, hh = size.y / 2;
  switch (shape) {
    case SpriteShape::Rectangle: {
      std::array<Vector2, 4> quad{Vector2{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      paint.Fill(quad, color);
      break;
    }
    case SpriteShape::Ellipse: {
      std::vector<Vector2> outline;
      // The outline is in local units, so its radius is scaled to pixels just to choose the number
      // of points.
      AppendEllipseOutline({0, 0}, {hw, hh},
                           SegmentsForRadius(std::max(hw, hh) * PixelsPerUnit(toScreen)), outline);
      paint.Fill(outline, color);
      break;
    }
    case SpriteShape::Triangle:
      paint.Triangle({-hw, -hh}, {hw, -hh}, {0, hh}, color);
      break;
  }
}

}  // namespace engine
