#include "content/looks/hazard_looks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::looks {

using namespace engine;

namespace {

Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

// Danger red for the spikes' tips and the saw's hub, whatever the sprite's own colour.
constexpr Color kDanger{0.86f, 0.16f, 0.18f, 1};
constexpr Color kInk{0.13f, 0.12f, 0.18f, 1};

Vector2 At(float r, float angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

}  // namespace

// Spikes: a row of tall, sharp points, each outlined in ink, lit on its left face and tipped in
// red, on a dark plate.
void PaintSpikes(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  int count = std::max(1, static_cast<int>(std::lround(size.x / (size.y * 0.66f))));
  float base = -hh + size.y * 0.16f;
  float width = size.x / static_cast<float>(count);
  float outline = std::min(width, size.y) * 0.12f;
  Color ink = WithAlpha(kInk, color.a), tip = WithAlpha(kDanger, color.a);
  // A faint red halo behind the row, so it catches the eye on any ground; it stays below the
  // points, which alone reach the top.
  paint.Ellipse({0, -hh * 0.08f}, {hw, hh * 0.92f}, WithAlpha(kDanger, color.a * 0.3f));
  for (int i = 0; i < count; ++i) {
    float x0 = -hw + width * static_cast<float>(i), x1 = x0 + width, mid = (x0 + x1) / 2;
    paint.Triangle({x0, base}, {x1, base}, {mid, hh}, ink);
    // The face inside the outline: its apex sits below the outline's, its feet inside it.
    float apex = hh - outline * 2.2f;
    float l = x0 + outline, r = x1 - outline;
    paint.Triangle({l, base}, {r, base}, {mid, apex}, Shade(color, 0.78f));
    paint.Triangle({l, base}, {mid, base}, {mid, apex}, Tint(color, 0.35f), false);
    // The red tip: the top part of the face, cut along a line across it.
    float t = 0.3f;
    float cut = apex - (apex - base) * t;
    float half = (r - l) / 2 * t;
    paint.Triangle({mid - half, cut}, {mid + half, cut}, {mid, apex}, tip);
  }
  paint.RoundedRect({0, -hh + size.y * 0.1f}, {size.x, size.y * 0.2f}, size.y * 0.06f, ink);
  paint.Rect({0, -hh + size.y * 0.12f}, {size.x - outline * 2, size.y * 0.06f},
             Shade(color, 0.55f));
}

// A saw: a steel disc with hooked teeth, outlined in ink, with a red hub and holes that make its
// turning plain.
void PaintSaw(Painter& paint, Vector2 size, Color color, float seconds) {
  constexpr int kTeeth = 10;
  constexpr float kTurnsPerSecond = 1.2f;
  float radius = std::min(size.x, size.y) / 2;
  float inner = radius * 0.74f;
  float spin = -std::fmod(seconds * kTurnsPerSecond, 1.0f) * 2 * kPi;
  float step = 2 * kPi / kTeeth;
  Color ink = WithAlpha(kInk, color.a);
  Color steel = Tint(Shade(color, 0.35f), 0.72f);
  auto teeth = [&](float r, float root, Color c) {
    for (int i = 0; i < kTeeth; ++i) {
      float a0 = spin + step * static_cast<float>(i);
      // The tip leans towards the way the blade turns, as a real saw's hooked teeth do.
      paint.Triangle(At(root, a0), At(root, a0 + step), At(r, a0 + step * 0.15f), c);
    }
  };
  teeth(radius, inner * 0.95f, ink);
  paint.Disc({0, 0}, inner + radius * 0.06f, ink);
  teeth(radius * 0.9f, inner * 0.9f, steel);
  paint.Disc({0, 0}, inner, steel);
  paint.Disc({0, 0}, inner * 0.86f, Shade(steel, 0.86f));
  // A sheen across the upper left of the blade, fixed while the blade turns under it.
  paint.Ellipse({-inner * 0.28f, inner * 0.3f}, {inner * 0.42f, inner * 0.2f}, Tint(steel, 0.4f));
  for (int i = 0; i < 3; ++i) {
    paint.Disc(At(inner * 0.55f, spin + 2 * kPi * static_cast<float>(i) / 3), inner * 0.14f,
               Shade(steel, 0.55f));
  }
  paint.Disc({0, 0}, inner * 0.36f, ink);
  paint.Disc({0, 0}, inner * 0.3f, color);
  paint.Disc({-inner * 0.06f, inner * 0.06f}, inner * 0.14f, Tint(color, 0.4f));
}

// Electricity: a zigzag bolt in a hazard frame (the frame in the bolt's colour with dark
// corner bolts) round a dark panel; the glow behind the bolt pulses.
void PaintBolt(Painter& paint, Vector2 size, Color color, float seconds) {
  float shorter = std::min(size.x, size.y);
  float hw = size.x / 2, hh = size.y / 2;
  Color ink = WithAlpha(kInk, color.a);
  paint.RoundedRect({0, 0}, size, shorter * 0.16f, ink);
  float edge = shorter * 0.05f;
  paint.RoundedRect({0, 0}, {size.x - 2 * edge, size.y - 2 * edge}, shorter * 0.12f, color);
  float frame = shorter * 0.16f;
  Vector2 panel{size.x - 2 * frame, size.y - 2 * frame};
  paint.RoundedRect({0, 0}, panel, shorter * 0.08f, ink);
  paint.RoundedRect({0, -shorter * 0.02f}, panel - Vector2{shorter * 0.04f, shorter * 0.06f},
                    shorter * 0.06f, WithAlpha(Color::FromBytes(46, 52, 78), color.a));
  float rivet = shorter * 0.035f;
  for (float x : {-hw + frame / 2, hw - frame / 2}) {
    for (float y : {-hh + frame / 2, hh - frame / 2}) paint.Disc({x, y}, rivet, ink);
  }
  float pulse = 0.5f + 0.5f * std::sin(seconds * 9.0f);
  paint.Disc({0, 0}, shorter * 0.32f, WithAlpha(color, color.a * (0.14f + 0.16f * pulse)));
  auto p = [panel](float u, float v) { return Vector2{u * panel.x, v * panel.y}; };
  // The bolt: three strokes, each a convex piece, overlapping at their bends.
  std::array<std::array<Vector2, 4>, 3> strokes{{
      {p(0.1f, 0.46f), p(0.36f, 0.46f), p(0.06f, 0.06f), p(-0.2f, 0.06f)},
      {p(-0.26f, 0.1f), p(0.22f, 0.1f), p(0.26f, -0.04f), p(-0.22f, -0.04f)},
      {p(0.26f, -0.04f), p(-0.02f, -0.04f), p(-0.28f, -0.46f)},
  }};
  Color bolt = Tint(color, 0.15f + 0.3f * pulse);
  paint.Quad(strokes[0][0], strokes[0][1], strokes[0][2], strokes[0][3], bolt);
  paint.Quad(strokes[1][0], strokes[1][1], strokes[1][2], strokes[1][3], bolt);
  paint.Triangle(strokes[2][0], strokes[2][1], strokes[2][2], bolt);
  // A white-hot core down the bolt's middle.
  Color core = Tint(color, 0.8f);
  paint.Bar(p(0.16f, 0.4f), p(-0.04f, 0.08f), shorter * 0.035f, core);
  paint.Bar(p(0.12f, -0.02f), p(-0.2f, -0.38f), shorter * 0.03f, core);
}

void PaintPortal(Painter& paint, Vector2 size, Color color, float seconds, bool diamond) {
  float hw = size.x / 2, hh = size.y / 2;
  auto ring = [&](float scale, Color c) {
    if (diamond) {
      paint.Quad({0, -hh * scale}, {hw * scale, 0}, {0, hh * scale}, {-hw * scale, 0}, c);
    } else {
      paint.Ellipse({0, 0}, {hw * scale, hh * scale}, c);
    }
  };
  ring(1.0f, WithAlpha(color, color.a * 0.3f));
  ring(0.9f, Shade(color, 0.55f));
  ring(0.84f, color);
  ring(0.7f, Tint(color, 0.45f));
  ring(0.62f, Shade(color, 0.3f));
  // The swirl: three arms of beads winding in to the middle, turning slowly.
  constexpr int kArms = 3, kBeads = 6;
  float spin = std::fmod(seconds * 0.6f, 1.0f) * 2 * kPi;
  float reach = diamond ? 0.42f : 0.55f;
  for (int arm = 0; arm < kArms; ++arm) {
    for (int bead = 0; bead < kBeads; ++bead) {
      float t = static_cast<float>(bead) / kBeads;
      float angle = spin + 2 * kPi * static_cast<float>(arm) / kArms + t * 2.6f;
      float r = reach * (1 - t * 0.8f);
      Vector2 at{std::cos(angle) * hw * r, std::sin(angle) * hh * r};
      paint.Disc(at, std::min(hw, hh) * (0.12f - 0.07f * t), Tint(color, 0.15f + 0.55f * t));
    }
  }
  paint.Disc({0, 0}, std::min(hw, hh) * 0.12f, Tint(color, 0.85f));
}

}  // namespace content::looks
