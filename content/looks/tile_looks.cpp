#include "content/looks/tile_looks.h"

#include <algorithm>
#include <cmath>

namespace content::looks {

using namespace engine;

namespace {

// A colour between two, keeping the first one's alpha: metal parts lean towards a grey of their
// own but still carry the sprite's tint and fade.
Color Toward(Color color, Color other, float amount) {
  Color mixed = Color::Lerp(color, other, amount);
  mixed.a = color.a;
  return mixed;
}

constexpr Color kSilver{0.78f, 0.8f, 0.85f, 1};

}  // namespace

// A tile: a darker lip along the bottom gives it depth, a light band along the top catches light.
void PaintTile(Painter& paint, Vector2 size, Color color) {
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

// The stage's ground: a grass cap with a scalloped edge over a body of darker turf flecked with
// pebbles, on a lip like the tiles'. The flecks sit where a fixed hash of each cell puts them, so
// the same ground always looks the same.
void PaintTurf(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float shorter = std::min(size.x, size.y);
  float radius = std::min(0.2f, shorter * 0.3f);
  float lip = std::min(0.14f, size.y * 0.18f);
  paint.RoundedRect({0, 0}, size, radius, Shade(color, 0.68f));
  Color body = Shade(color, 0.84f);
  paint.RoundedRect({0, lip / 2}, {size.x, size.y - lip}, radius, body);
  float cap = std::min(0.3f, (size.y - lip) * 0.42f);
  float capY = hh - cap / 2;
  float scallop = cap * 0.32f;
  float step = std::max(scallop * 2.2f, 0.3f);
  int bumps = std::max(1, static_cast<int>(std::floor((size.x - 2 * radius) / step)));
  float first = -step * static_cast<float>(bumps - 1) / 2;
  // The flecks first, so the grass's scallops overlap any that come near them.
  Color fleck = Shade(color, 0.72f);
  for (int cx = 0; cx < static_cast<int>(std::ceil(size.x)); ++cx) {
    for (int cy = 0; cy < static_cast<int>(std::ceil(size.y)); ++cy) {
      unsigned hash = static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cy) * 19349663u;
      for (int k = 0; k < 2; ++k) {
        hash = hash * 1103515245u + 12345u;
        float u = static_cast<float>((hash >> 8) & 1023u) / 1023.0f;
        hash = hash * 1103515245u + 12345u;
        float v = static_cast<float>((hash >> 8) & 1023u) / 1023.0f;
        Vector2 at{-hw + static_cast<float>(cx) + 0.15f + u * 0.7f,
                   -hh + static_cast<float>(cy) + 0.15f + v * 0.7f};
        float r = 0.035f + 0.025f * u;
        if (std::fabs(at.x) + r > hw - radius * 0.5f) continue;
        if (at.y - r < -hh + lip * 1.4f || at.y + r > hh - cap - scallop) continue;
        paint.Ellipse(at, {r * 1.3f, r}, fleck);
      }
    }
  }
  paint.RoundedRect({0, capY}, {size.x, cap}, std::min(radius, cap / 2), color);
  for (int i = 0; i < bumps; ++i) {
    paint.Disc({first + step * static_cast<float>(i), hh - cap}, scallop, color);
  }
  float band = std::min(0.06f, cap * 0.22f);
  float inset = radius + band;
  if (size.x > 2 * inset + band) {
    paint.RoundedRect({0, hh - band * 1.6f}, {size.x - 2 * inset, band}, band / 2,
                      Tint(color, 0.3f));
  }
}

// A wooden crate: a frame of four boards around three planks, a diagonal brace and a nail at
// each corner, all on a dark edge that keeps it apart from a crate beside it.
void PaintCrate(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float s = std::min(size.x, size.y);
  float edge = s * 0.05f, board = s * 0.15f;
  paint.RoundedRect({0, 0}, size, s * 0.08f, Shade(color, 0.45f));
  Vector2 inner{size.x - 2 * edge, size.y - 2 * edge};
  paint.Rect({0, 0}, inner, Shade(color, 0.8f));
  // The planks behind the brace, with a dark seam between each and a light top edge on each.
  float planksBottom = -hh + edge + board, planksTop = hh - edge - board;
  float plank = (planksTop - planksBottom) / 3;
  for (int i = 0; i < 3; ++i) {
    float y0 = planksBottom + plank * static_cast<float>(i);
    paint.Rect({0, y0 + plank / 2}, {inner.x, plank - s * 0.025f}, Shade(color, 0.9f));
    paint.Rect({0, y0 + plank - s * 0.035f}, {inner.x, s * 0.02f}, Tint(color, 0.12f));
  }
  // The brace runs corner to corner inside the frame, its shadow under it.
  Vector2 from{-hw + edge + board * 0.7f, planksBottom}, to{hw - edge - board * 0.7f, planksTop};
  paint.Bar(from + Vector2{0, -s * 0.03f}, to + Vector2{0, -s * 0.03f}, board, Shade(color, 0.6f));
  paint.Bar(from, to, board, color);
  paint.Bar(from + Vector2{0, board * 0.28f}, to + Vector2{0, board * 0.28f}, board * 0.18f,
            Tint(color, 0.2f));
  // The frame over the brace's ends: top and bottom boards, then the side boards.
  Color frame = Tint(color, 0.06f), lit = Tint(color, 0.3f), dark = Shade(color, 0.62f);
  for (float y : {-hh + edge + board / 2, hh - edge - board / 2}) {
    paint.Rect({0, y}, {inner.x, board}, frame);
    paint.Rect({0, y + board * 0.38f}, {inner.x, board * 0.16f}, lit);
    paint.Rect({0, y - board / 2 + s * 0.01f}, {inner.x, s * 0.02f}, dark);
  }
  for (float x : {-hw + edge + board / 2, hw - edge - board / 2}) {
    paint.Rect({x, 0}, {board, planksTop - planksBottom}, frame);
    paint.Rect({x - board * 0.38f, 0}, {board * 0.14f, planksTop - planksBottom}, lit);
  }
  for (float x : {-hw + edge + board / 2, hw - edge - board / 2}) {
    for (float y : {-hh + edge + board / 2, hh - edge - board / 2}) {
      paint.Disc({x, y}, s * 0.03f, Shade(color, 0.4f));
    }
  }
}

// Riveted steel: a bevelled plate (lit top left, shadowed bottom right), a sunken panel with a
// sheen across it, and a rivet in each corner.
void PaintSteelBlock(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float s = std::min(size.x, size.y);
  float edge = s * 0.045f, bevel = s * 0.06f;
  paint.RoundedRect({0, 0}, size, s * 0.1f, Shade(color, 0.42f));
  Vector2 inner{size.x - 2 * edge, size.y - 2 * edge};
  paint.RoundedRect({0, 0}, inner, s * 0.07f, Shade(color, 0.7f));
  paint.RoundedRect({-bevel / 2, bevel / 2}, inner - Vector2{bevel, bevel}, s * 0.06f,
                    Tint(color, 0.45f));
  Vector2 face = inner - Vector2{bevel * 2, bevel * 2};
  paint.RoundedRect({0, 0}, face, s * 0.05f, color);
  // The sunken panel: its top and left edges in shadow, its bottom and right catching light.
  Vector2 panel = face - Vector2{s * 0.26f, s * 0.26f};
  float lip = s * 0.025f;
  paint.RoundedRect({lip / 2, -lip / 2}, panel, s * 0.04f, Tint(color, 0.3f));
  paint.RoundedRect({-lip / 2, lip / 2}, panel, s * 0.04f, Shade(color, 0.62f));
  paint.RoundedRect({0, 0}, panel - Vector2{lip, lip}, s * 0.035f, Shade(color, 0.92f));
  float px = panel.x / 2 - lip, py = panel.y / 2 - lip;
  paint.Quad({-px, -py * 0.1f}, {-px * 0.1f, -py}, {px * 0.25f, -py}, {-px, py * 0.25f},
             Tint(color, 0.22f));
  paint.Quad({-px * 0.2f, py}, {px, -py * 0.2f}, {px, py * 0.05f}, {-px * 0.05f, py},
             Tint(color, 0.14f));
  float rx = hw - edge - bevel - s * 0.07f, ry = hh - edge - bevel - s * 0.07f;
  for (float x : {-rx, rx}) {
    for (float y : {-ry, ry}) {
      paint.Disc({x + s * 0.008f, y - s * 0.012f}, s * 0.05f, Shade(color, 0.45f));
      paint.Disc({x, y}, s * 0.045f, Tint(color, 0.2f));
      paint.Disc({x - s * 0.012f, y + s * 0.012f}, s * 0.018f, Tint(color, 0.75f));
    }
  }
}

// A spring: a plate on a coil on a base. The coil's front strands rise to the right and its back
// strands return behind them, so it reads as a helix; squashed, it shortens with the sprite.
void PaintSpring(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float baseH = size.y * 0.18f, plateH = size.y * 0.36f;
  Color metal = Toward(color, kSilver, 0.7f);
  // The base: a dark foot, full width, so the pad stands on the ground.
  paint.RoundedRect({0, -hh + baseH / 2}, {size.x * 0.86f, baseH}, baseH * 0.4f,
                    Shade(metal, 0.5f));
  paint.Rect({0, -hh + baseH * 0.8f}, {size.x * 0.8f, baseH * 0.2f}, Shade(metal, 0.7f));
  float y0 = -hh + baseH, y1 = hh - plateH;
  constexpr int kTurns = 3;
  float turn = (y1 - y0) / kTurns;
  float cx = hw * 0.48f;
  float wire = std::clamp(turn * 0.55f, size.x * 0.025f, size.x * 0.06f);
  for (int i = 0; i < kTurns; ++i) {
    float y = y0 + turn * static_cast<float>(i);
    paint.Bar({cx, y + turn * 0.1f}, {-cx, y + turn * 0.6f}, wire * 0.8f, Shade(metal, 0.55f));
  }
  for (int i = 0; i < kTurns; ++i) {
    float y = y0 + turn * static_cast<float>(i);
    paint.Bar({-cx, y + turn * 0.6f}, {cx, y + turn * 1.1f}, wire, metal);
    paint.Bar({-cx * 0.6f, y + turn * 0.73f}, {cx * 0.4f, y + turn * 0.98f}, wire * 0.3f,
              Tint(metal, 0.6f));
  }
  // The plate the runner lands on: in the pad's own colour, lit along its top.
  float radius = plateH * 0.45f;
  paint.RoundedRect({0, hh - plateH / 2}, {size.x, plateH}, radius, Shade(color, 0.62f));
  paint.RoundedRect({0, hh - plateH / 2 + plateH * 0.1f}, {size.x, plateH * 0.8f}, radius, color);
  paint.RoundedRect({0, hh - plateH * 0.22f}, {size.x * 0.82f, plateH * 0.16f}, plateH * 0.08f,
                    Tint(color, 0.45f));
}

// A sandstone ledge that will crumble: courses of blocks, each cell with a crack and a few
// grains, on a darker lip like the ground's.
void PaintSandstone(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float radius = std::min(0.14f, std::min(size.x, size.y) * 0.2f);
  paint.RoundedRect({0, 0}, size, radius, Shade(color, 0.62f));
  paint.RoundedRect({0, 0.05f}, {size.x - 0.04f, size.y - 0.1f}, radius, color);
  paint.RoundedRect({0, hh - 0.09f}, {size.x - 2 * radius, 0.05f}, 0.025f, Tint(color, 0.35f));
  Color seam = Shade(color, 0.7f), crack = Shade(color, 0.5f), grain = Shade(color, 0.82f);
  int columns = std::max(1, static_cast<int>(std::lround(size.x)));
  int rows = std::max(1, static_cast<int>(std::lround(size.y)));
  float cellW = size.x / static_cast<float>(columns), cellH = size.y / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r) {
    float cy = -hh + cellH * (static_cast<float>(r) + 0.5f);
    if (r > 0) paint.Rect({0, -hh + cellH * static_cast<float>(r)}, {size.x - 0.1f, 0.04f}, seam);
    paint.Rect({0, cy - cellH * 0.02f}, {size.x - 0.12f, 0.03f}, seam);
    for (int c = 0; c < columns; ++c) {
      float cx = -hw + cellW * (static_cast<float>(c) + 0.5f);
      // The joints of the two courses are staggered, as laid stone is.
      if (c > 0) {
        float x = -hw + cellW * static_cast<float>(c);
        paint.Rect({x, cy + cellH * 0.22f}, {0.035f, cellH * 0.4f}, seam);
      }
      paint.Rect({cx, cy - cellH * 0.26f}, {0.035f, cellH * 0.4f}, seam);
      // A crack running down from the top in short jagged steps, with a small branch, and a
      // few grains: the ledge is not for ever.
      bool flip = (c + r) % 2 == 1;
      float sx = flip ? -1.0f : 1.0f;
      float top = cy + cellH * 0.42f;
      Vector2 crackPath[] = {{cx - sx * cellW * 0.12f, top},
                             {cx - sx * cellW * 0.16f, top - cellH * 0.1f},
                             {cx - sx * cellW * 0.08f, top - cellH * 0.17f},
                             {cx - sx * cellW * 0.13f, top - cellH * 0.3f}};
      for (int i = 0; i + 1 < 4; ++i) {
        paint.Bar(crackPath[i], crackPath[i + 1], 0.028f - 0.005f * static_cast<float>(i), crack);
      }
      paint.Bar(crackPath[2], crackPath[2] + Vector2{sx * cellW * 0.08f, -cellH * 0.06f}, 0.018f,
                crack);
      paint.Disc({cx + sx * cellW * 0.24f, cy + cellH * 0.12f}, 0.03f, grain);
      paint.Disc({cx + sx * cellW * 0.08f, cy - cellH * 0.36f}, 0.025f, grain);
      paint.Disc({cx - sx * cellW * 0.3f, cy - cellH * 0.1f}, 0.02f, grain);
    }
  }
}

// A gate: a frame with bars, a rail across each cell, and a clock face in the middle, since it
// opens once its time is up.
void PaintGate(Painter& paint, Vector2 size, Color color) {
  float hw = size.x / 2, hh = size.y / 2;
  float s = std::min(size.x, size.y);
  float post = s * 0.12f;
  paint.RoundedRect({0, 0}, size, s * 0.12f, Shade(color, 0.42f));
  Vector2 inner{size.x - 2 * post, size.y - 2 * post * 0.6f};
  paint.Rect({0, 0}, inner, Shade(color, 0.62f));
  constexpr int kBars = 3;
  float barW = inner.x * 0.16f;
  for (int i = 0; i < kBars; ++i) {
    float x = -inner.x / 2 + inner.x * (static_cast<float>(i) + 0.5f) / kBars;
    paint.Rect({x, 0}, {barW, inner.y}, color);
    paint.Rect({x - barW * 0.28f, 0}, {barW * 0.2f, inner.y}, Tint(color, 0.4f));
  }
  int cells = std::max(1, static_cast<int>(std::lround(size.y)));
  float cellH = size.y / static_cast<float>(cells);
  for (int i = 0; i <= cells; ++i) {
    float y = std::clamp(-hh + cellH * static_cast<float>(i), -hh + post * 0.6f, hh - post * 0.6f);
    paint.Rect({0, y}, {size.x - post * 0.6f, post * 0.9f}, Shade(color, 0.85f));
    paint.Rect({0, y + post * 0.25f}, {size.x - post * 0.6f, post * 0.2f}, Tint(color, 0.3f));
  }
  for (float x : {-hw + post / 2, hw - post / 2}) {
    paint.Rect({x, 0}, {post, size.y - post * 0.4f}, Shade(color, 0.78f));
  }
  // The clock: a light face with a rim and two hands.
  float r = std::min(size.x * 0.32f, cellH * 0.3f);
  paint.Disc({0, 0}, r * 1.18f, Shade(color, 0.4f));
  paint.Disc({0, 0}, r, Tint(color, 0.82f));
  Color hand = Shade(color, 0.35f);
  paint.Bar({0, -r * 0.1f}, {0, r * 0.72f}, r * 0.16f, hand);
  paint.Bar({-r * 0.08f, 0}, {r * 0.55f, 0}, r * 0.16f, hand);
  paint.Disc({0, 0}, r * 0.14f, hand);
}

}  // namespace content::looks
