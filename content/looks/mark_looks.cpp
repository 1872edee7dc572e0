#include "content/looks/mark_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::looks {

using namespace engine;

// Four bars along the edges, as thick as a tenth of the shorter side: the tile under it stays in
// sight.
void PaintFrame(Painter& paint, Vector2 size, Color color) {
  float t = std::min(size.x, size.y) * 0.12f + 0.04f;
  float hw = size.x / 2, hh = size.y / 2;
  float x = hw - t / 2, y = hh - t / 2;
  paint.Bar({-hw, y}, {hw, y}, t, color);
  paint.Bar({-hw, -y}, {hw, -y}, t, color);
  paint.Bar({x, -hh}, {x, hh}, t, color);
  paint.Bar({-x, -hh}, {-x, hh}, t, color);
}

// Five points round a pentagon: the pentagon filled, a triangle on each of its sides, and a
// darker rim under it all so it reads on any button's face.
void PaintStar(Painter& paint, Vector2 size, Color color) {
  constexpr int kPoints = 5;
  const float outer = std::min(size.x, size.y) / 2;
  const float inner = outer * 0.45f;
  auto at = [](float radius, float turn) {
    const float angle = std::numbers::pi_v<float> / 2 + turn * 2 * std::numbers::pi_v<float>;
    return Vector2{radius * std::cos(angle), radius * std::sin(angle)};
  };
  auto star = [&](float grow, Color ink) {
    Vector2 pentagon[kPoints];
    for (int i = 0; i < kPoints; ++i) pentagon[i] = at(inner * grow, (i + 0.5f) / kPoints);
    paint.Fill(pentagon, ink);
    for (int i = 0; i < kPoints; ++i) {
      paint.Triangle(pentagon[(i + kPoints - 1) % kPoints], at(outer * grow, float(i) / kPoints),
                     pentagon[i], ink);
    }
  };
  star(1, Shade(color, 0.7f));
  star(0.78f, color);
}

}  // namespace content::looks
