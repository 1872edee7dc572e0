#pragma once
// The painter that looks draw through, and looks themselves. A look is content's own drawing of a
// thing of the game, registered under a name (Engine::RegisterLook); sprites and images that name
// it are drawn by it. The engine knows the names only as keys.
//
// A look draws in its own frame: units, y up, centred on what it draws, which spans `size`
// around the origin. The engine maps that frame to the screen. Layers of filled shapes make the
// whole picture: a darker shape under a lighter one reads as an outline or a bevel without any
// stroke drawing.

#include <functional>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class DrawList;
struct Affine2D;

class Painter {
 public:
  // Made by the engine for each look it draws, with the look's frame to screen pixels.
  Painter(DrawList& list, const Affine2D& toScreen);

  // A convex outline, either winding. A soft edge fades out just outside it, so outlines do not
  // look jagged; a face laid exactly over another can do without it.
  void Fill(std::span<const Vector2> outline, Color color, bool softEdge = true);
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, bool softEdge = true);
  // Corners in order around it; the four must make a convex shape.
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
  void Rect(Vector2 center, Vector2 size, Color color);
  void RoundedRect(Vector2 center, Vector2 size, float radius, Color color);
  void Disc(Vector2 center, float radius, Color color);
  void Ellipse(Vector2 center, Vector2 radii, Color color);
  // A straight bar of the given thickness from a to b, square ended.
  void Bar(Vector2 a, Vector2 b, float thickness, Color color);

 private:
  // Curves get as many points as look round at the size they are drawn on screen.
  int CornerSteps(float radius) const;
  int Segments(float radius) const;

  DrawList& list_;
  const Affine2D& toScreen_;
  float pixelsPerUnit_;
  std::vector<Vector2> local_;
  std::vector<Vector2> screen_;
};

// The colour darkened (factor < 1) or brightened towards white (amount in [0, 1]), its alpha
// kept, so a tint or a fade given to a look reaches every part drawn from its colour.
Color Shade(Color color, float factor);
Color Tint(Color color, float amount);

// Draws a thing spanning `size` in the colour it is given (its tint and fade included).
// `seconds` is game time, for looks that move by themselves; it stands still while paused.
using Look = std::function<void(Painter& paint, Vector2 size, Color color, float seconds)>;

}  // namespace engine
