/*
 * Maps shapes from a local frame to screen pixels and adds them to a draw list. The shape methods
 * build an outline and pass it through Fill, which transforms each point and hands the result to
 * AddConvex, so outlines must be convex. Curves pick their number of segments from their radius in
 * pixels, not in local units.
 */
#include "platform/engine/painter.h"

#include <algorithm>
#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/view_mapping.h"

namespace engine {

Painter::Painter(DrawList& list, const Affine2D& toScreen)
    : list_(list), toScreen_(toScreen), pixelsPerUnit_(PixelsPerUnit(toScreen)) {}

void Painter::Fill(std::span<const Vector2> outline, Color color, bool softEdge) {
  if (color.a <= 0) return;
  // The buffer is reused between calls. It has to be separate from local_, which may be the very
  // outline being read here.
  screen_.clear();
  for (Vector2 p : outline) screen_.push_back(toScreen_.Apply(p));
  list_.AddConvex(screen_, color, softEdge);
}

void Painter::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, bool softEdge) {
  std::array<Vector2, 3> t{a, b, c};
  Fill(t, color, softEdge);
}

void Painter::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
  std::array<Vector2, 4> q{a, b, c, d};
  Fill(q, color);
}

void Painter::Rect(Vector2 center, Vector2 size, Color color) {
  Vector2 h = size / 2;
  Quad(center + Vector2{-h.x, -h.y}, center + Vector2{h.x, -h.y}, center + Vector2{h.x, h.y},
       center + Vector2{-h.x, h.y}, color);
}

void Painter::RoundedRect(Vector2 center, Vector2 size, float radius, Color color) {
  local_.clear();
  AppendRoundedRectOutline(center, size, radius, CornerSteps(radius), local_);
  Fill(local_, color);
}

void Painter::Disc(Vector2 center, float radius, Color color) {
  Ellipse(center, {radius, radius}, color);
}

void Painter::Ellipse(Vector2 center, Vector2 radii, Color color) {
  local_.clear();
  // The larger radius decides, so the long side of a flat ellipse stays smooth.
  AppendEllipseOutline(center, radii, Segments(std::max(radii.x, radii.y)), local_);
  Fill(local_, color);
}

void Painter::Bar(Vector2 a, Vector2 b, float thickness, Color color) {
  Vector2 along = b - a;
  float length = along.magnitude();
  if (length <= 0) return;
  // Perpendicular to the bar and half its thickness long: from (0,0) to (4,0) with thickness 2,
  // this is (0,1).
  Vector2 side = Vector2{-along.y, along.x} * (thickness / 2 / length);
  Quad(a - side, b - side, b + side, a + side, color);
}

int Painter::CornerSteps(float radius) const {
  // A corner is a quarter of a circle, hence the division; at least two steps keep small corners
  // rounded.
  return std::max(2, SegmentsForRadius(radius * pixelsPerUnit_) / 4);
}

int Painter::Segments(float radius) const { return SegmentsForRadius(radius * pixelsPerUnit_); }

Color Shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color Tint(Color color, float amount) {
  Color lifted = Color::Lerp(color, Color::white(), amount);
  // The blend moves alpha towards white's as well, so the original is put back.
  lifted.a = color.a;
  return lifted;
}

}  // namespace engine
