#pragma once
// Fills shapes given in a sprite's own frame (units, y up, centred on the sprite), mapped to the
// screen as it goes. The looks of the stage's pieces are layers of these: a darker shape under a
// lighter one reads as an outline or a bevel without any stroke drawing.

#include <array>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/skeleton.h"

namespace engine {

class LocalPainter {
 public:
  LocalPainter(DrawList& list, const Affine2D& toScreen);

  void Fill(std::span<const Vector2> local, Color color, bool softEdge = true);
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, bool softEdge = true);
  // Corners in order around it; the four must make a convex shape.
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
  void Rect(Vector2 center, Vector2 size, Color color);
  void RoundedRect(Vector2 center, Vector2 size, float radius, Color color);
  void Disc(Vector2 center, float radius, Color color);
  void Ellipse(Vector2 center, Vector2 radii, Color color);
  // A straight bar of the given thickness from a to b, square ended.
  void Bar(Vector2 a, Vector2 b, float thickness, Color color);
  int CornerSteps(float radius) const;
  int Segments(float radius) const;

 private:
  DrawList& list_;
  const Affine2D& toScreen_;
  float pixelsPerUnit_;
  std::vector<Vector2> local_;
  std::vector<Vector2> screen_;
};

}  // namespace engine
