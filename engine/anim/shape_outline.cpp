/*
 * Turns the shape of a draw command into outline points, passes them through the command's
 * transform and appends them to the caller's list. Polygons give their own vertices, while
 * ellipses and rounded corners are cut into straight pieces by AppendArc.
 */
#include <algorithm>
#include <cmath>

#include "platform/skeleton.h"

namespace engine {
namespace {

// Points of an arc of the ellipse with radii (rx, ry) around `centre`, from angle `from` over a
// quarter turn (or a full one), in `steps` pieces.
void AppendArc(Vector2 centre, Vector2 radii, float from, float sweep, int steps, bool closedLoop,
               const Affine2D& transform, std::vector<Vector2>& out) {
  // A closed loop leaves out its end point, which would repeat the first; an open arc keeps both
  // ends, so 4 steps give 5 points.
  int points = closedLoop ? steps : steps + 1;
  for (int i = 0; i < points; ++i) {
    float angle = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(transform.Apply(
        {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)}));
  }
}

}  // namespace

// Returns the number of points added, not the size of out, so several outlines can share one list.
int AppendShapeOutline(const DrawCommand& command, std::vector<Vector2>& out, int segments) {
  const AttachmentData& shape = *command.attachment;
  const Affine2D& t = command.transform;
  size_t before = out.size();
  float hw = shape.width / 2, hh = shape.height / 2;
  // Capped at half the shorter side so the corner centres never cross: a 100 by 40 shape with
  // radius 60 gets 20.
  float r = std::min(shape.cornerRadius, std::min(hw, hh));
  switch (shape.shape) {
    case ShapeKind::Polygon:
      for (Vector2 v : shape.vertices) out.push_back(t.Apply(v));
      break;
    case ShapeKind::Ellipse:
      AppendArc({0, 0}, {hw, hh}, 0, 2 * kPi, std::max(segments, 3), true, t, out);
      break;
    case ShapeKind::RoundedRectangle:
      if (r > 0) {
        int steps = std::max(segments / 4, 1);
        Vector2 centres[4] = {
            {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}, {hw - r, -hh + r}};
        // Corners run counter-clockwise from the top right, each starting a quarter turn later;
        // the straight sides are the gaps between one arc's end and the next one's start.
        for (int corner = 0; corner < 4; ++corner) {
          AppendArc(centres[corner], {r, r}, corner * kPi / 2, kPi / 2, steps, false, t, out);
        }
        break;
      }
      // Without a positive radius the four plain corners are enough.
      [[fallthrough]];
    case ShapeKind::Rectangle:
      for (Vector2 v : {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}}) {
        out.push_back(t.Apply(v));
      }
      break;
  }
  return static_cast<int>(out.size() - before);
}

}  // namespace engine
