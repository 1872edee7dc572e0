/*
 * Each shape is reduced to a convex run of points in local units, and Fill maps it to the screen
 * and adds it to the draw list. Curved outlines are built in local_ and mapped into screen_; the
 * two must stay separate because Fill reads one while writing the other. Both buffers are reused
 * from call to call.
 */
#include "engine/render/local_painter.h"

#include <algorithm>

#include "engine/render/shape_mesh.h"
#include "engine/render/view_mapping.h"

namespace engine {

// The list and the transform are held by reference, so both must outlive the painter. The scale is
// worked out once, here.
LocalPainter::LocalPainter(DrawList& list, const Affine2D& toScreen)
    : list_(list), toScreen_(toScreen), pixelsPerUnit_(PixelsPerUnit(toScreen)) {}

void LocalPainter::Fill(std::span<const Vector2> local, Color color, bool softEdge) {
  if (color.a <= 0) return;
  screen_.clear();
  for (Vector2 p : local) screen_.push_back(toScreen_.Apply(p));
  list_.AddConvex(screen_, color, softEdge);
}

void LocalPainter::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, bool softEdge) {
  std::array<Vector2, 3> t{a, b, c};
  Fill(t, color, softEdge);
}

void LocalPainter::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
  std::array<Vector2, 4> q{a, b, c, d};
  Fill(q, color);
}

void LocalPainter::Rect(Vector2 center, Vector2 size, Color color) {
  Vector2 h = size / 2;
  Quad(center + Vector2{-h.x, -h.y}, center + Vector2{h.x, -h.y}, center + Vector2{h.x, h.y},
       center + Vector2{-h.x, h.y}, color);
}

void LocalPainter::RoundedRect(Vector2 center, Vector2 size, float radius, Color color) {
  local_.clear();
  AppendRoundedRectOutline(center, size, radius, CornerSteps(radius), local_);
  Fill(local_, color);
}

void LocalPainter::Disc(Vector2 center, float radius, Color color) {
  Ellipse(center, {radius, radius}, color);
}

void LocalPainter::Ellipse(Vector2 center, Vector2 radii, Color color) {
  local_.clear();
  // The longer radius sets the segment count, so a flat ellipse stays smooth along its wide side.
  AppendEllipseOutline(center, radii, Segments(std::max(radii.x, radii.y)), local_);
  Fill(local_, color);
}

void LocalPainter::Bar(Vector2 a, Vector2 b, float thickness, Color color) {
  Vector2 along = b - a;
  float length = along.magnitude();
  // Coincident ends give no direction, and the division by length below needs a nonzero one.
  if (length <= 0) return;
  // A perpendicular half the thickness long: for b - a = (3, 4) and thickness 2 it is (-0.8, 0.6).
  Vector2 side = Vector2{-along.y, along.x} * (thickness / 2 / length);
  Quad(a - side, b - side, b + side, a + side, color);
}

int LocalPainter::CornerSteps(float radius) const {
  // A corner is a quarter of a circle: 36 segments give 9 steps.
  return std::max(2, SegmentsForRadius(radius * pixelsPerUnit_) / 4);
}

int LocalPainter::Segments(float radius) const {
  return SegmentsForRadius(radius * pixelsPerUnit_);
}

}  // namespace engine
