#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/view_mapping.h"

namespace engine {

namespace {

// Draws a polygon given in the sprite's local frame.
class LocalPainter {
 public:
  LocalPainter(DrawList& list, const Affine2D& toScreen)
      : list_(list), toScreen_(toScreen), pixelsPerUnit_(PixelsPerUnit(toScreen)) {}

  void Fill(std::span<const Vector2> local, Color color, bool softEdge = true) {
    screen_.clear();
    for (Vector2 p : local) screen_.push_back(toScreen_.Apply(p));
    list_.AddConvex(screen_, color, softEdge);
  }
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, bool softEdge = true) {
    std::array<Vector2, 3> t{a, b, c};
    Fill(t, color, softEdge);
  }
  void RoundedRect(Vector2 center, Vector2 size, float radius, Color color) {
    local_.clear();
    AppendRoundedRectOutline(center, size, radius, CornerSteps(radius), local_);
    Fill(local_, color);
  }
  void Disc(Vector2 center, float radius, Color color) {
    local_.clear();
    AppendEllipseOutline(center, {radius, radius}, SegmentsForRadius(radius * pixelsPerUnit_),
                         local_);
    Fill(local_, color);
  }
  int CornerSteps(float radius) const {
    return std::max(2, SegmentsForRadius(radius * pixelsPerUnit_) / 4);
  }

 private:
  DrawList& list_;
  const Affine2D& toScreen_;
  float pixelsPerUnit_;
  std::vector<Vector2> local_;
  std::vector<Vector2> screen_;
};

// A tile: a darker lip along the bottom gives it depth, a light band along the top catches light.
void PaintTile(LocalPainter& paint, Vector2 size, Color color) {
  float shorter = std::min(size.x, size.y);
  float radius = std::min(0.2f, shorter * 0.3f);
  float lip = std::min(0.14f, size.y * 0.18f);
  paint.RoundedRect({0, 0}, size, radius, Shade(color, 0.72f));
  paint.RoundedRect({0, lip / 2}, {size.x, size.y - lip}, radius, color);
  float band = std::min(0.07f, size.y * 0.1f);
  float inset = radius + band;
  if (size.x > 2 * inset + band) {
    paint.RoundedRect({0, size.y / 2 - inset * 0.75f}, {size.x - 2 * inset, band}, band / 2,
                      Tint(color, 0.3f));
  }
}

// Spikes: a row of two-faced teeth on a dark base, lit from the left.
void PaintSpikes(LocalPainter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  int count = std::max(1, static_cast<int>(std::lround(size.x / (size.y * 0.66f))));
  float base = -hh + size.y * 0.14f;
  float width = size.x / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float x0 = -hw + width * static_cast<float>(i), x1 = x0 + width, mid = (x0 + x1) / 2;
    paint.Triangle({x0, base}, {x1, base}, {mid, hh}, Shade(color, 0.8f));
    paint.Triangle({x0, base}, {mid, base}, {mid, hh}, Tint(color, 0.22f), false);
  }
  std::array<Vector2, 4> plate{
      Vector2{-hw, -hh}, {hw, -hh}, {hw, base + size.y * 0.04f}, {-hw, base + size.y * 0.04f}};
  paint.Fill(plate, Shade(color, 0.55f));
}

// A saw: a toothed disc turning clockwise, with a hub and holes that make the turning visible.
void PaintSaw(LocalPainter& paint, Vector2 size, Color color, float seconds) {
  constexpr int kTeeth = 12;
  constexpr float kTurnsPerSecond = 1.2f;
  float radius = std::min(size.x, size.y) / 2;
  float inner = radius * 0.8f;
  float spin = -std::fmod(seconds * kTurnsPerSecond, 1.0f) * 2 * kPi;
  float step = 2 * kPi / kTeeth;
  auto at = [](float r, float angle) { return Vector2{r * std::cos(angle), r * std::sin(angle)}; };
  Color teeth = Tint(color, 0.1f);
  for (int i = 0; i < kTeeth; ++i) {
    float a0 = spin + step * static_cast<float>(i);
    // The tip leans towards the way the blade turns, as a real saw's hooked teeth do.
    paint.Triangle(at(inner * 0.95f, a0), at(inner * 0.95f, a0 + step),
                   at(radius, a0 + step * 0.2f), teeth);
  }
  paint.Disc({0, 0}, inner, color);
  paint.Disc({0, 0}, inner * 0.82f, Shade(color, 0.88f));
  for (int i = 0; i < 3; ++i) {
    paint.Disc(at(inner * 0.55f, spin + 2 * kPi * static_cast<float>(i) / 3), inner * 0.13f,
               Shade(color, 0.62f));
  }
  paint.Disc({0, 0}, inner * 0.3f, Tint(color, 0.45f));
  paint.Disc({0, 0}, inner * 0.12f, Shade(color, 0.5f));
}

// Electricity: a yellow bolt on a dark plate, its glow pulsing.
void PaintBolt(LocalPainter& paint, Vector2 size, Color color, float seconds) {
  float shorter = std::min(size.x, size.y);
  const Color plate = Color::FromBytes(38, 42, 58, 255);
  const Color panel = Color::FromBytes(54, 60, 84, 255);
  paint.RoundedRect({0, 0}, size, shorter * 0.16f, {plate.r, plate.g, plate.b, color.a});
  float inset = shorter * 0.08f;
  paint.RoundedRect({0, 0}, {size.x - 2 * inset, size.y - 2 * inset}, shorter * 0.1f,
                    {panel.r, panel.g, panel.b, color.a});
  float pulse = 0.5f + 0.5f * std::sin(seconds * 9.0f);
  paint.Disc({0, 0}, shorter * 0.36f,
             {color.r, color.g, color.b, color.a * (0.12f + 0.12f * pulse)});
  auto p = [size](float u, float v) { return Vector2{u * size.x, v * size.y}; };
  Color bolt = Tint(color, 0.25f * pulse);
  // Two slanted wedges that overlap in the middle read as one zigzag bolt.
  paint.Triangle(p(0.12f, 0.42f), p(-0.22f, -0.06f), p(0.1f, 0.02f), bolt);
  paint.Triangle(p(-0.12f, -0.42f), p(0.22f, 0.06f), p(-0.1f, -0.02f), bolt);
}

}  // namespace

int SegmentsForRadius(float radiusPixels) {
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
      float t = (limit - a.x) / (b.x - a.x);
      kept.push_back({limit, a.y + (b.y - a.y) * t});
    }
  }
  polygon = std::move(kept);
}

Color Shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color Tint(Color color, float amount) {
  Color lifted = Color::Lerp(color, Color::white(), amount);
  lifted.a = color.a;
  return lifted;
}

void PaintSpriteShape(DrawList& list, SpriteShape shape, Vector2 size, Color color,
                      const Affine2D& toScreen, float seconds) {
  if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
  LocalPainter paint(list, toScreen);
  float hw = size.x / 2, hh = size.y / 2;
  switch (shape) {
    case SpriteShape::Rectangle: {
      std::array<Vector2, 4> quad{Vector2{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      paint.Fill(quad, color);
      break;
    }
    case SpriteShape::RoundedRectangle:
      PaintTile(paint, size, color);
      break;
    case SpriteShape::Ellipse: {
      std::vector<Vector2> outline;
      AppendEllipseOutline({0, 0}, {hw, hh},
                           SegmentsForRadius(std::max(hw, hh) * PixelsPerUnit(toScreen)), outline);
      paint.Fill(outline, color);
      break;
    }
    case SpriteShape::Triangle:
      paint.Triangle({-hw, -hh}, {hw, -hh}, {0, hh}, color);
      break;
    case SpriteShape::Spikes:
      PaintSpikes(paint, size, color);
      break;
    case SpriteShape::Saw:
      PaintSaw(paint, size, color, seconds);
      break;
    case SpriteShape::Bolt:
      PaintBolt(paint, size, color, seconds);
      break;
  }
}

}  // namespace engine
