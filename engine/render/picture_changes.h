#pragma once
// Where a picture differs from the one before it, as a few screen rectangles, so a window that
// keeps its last picture repaints only those. Two pictures made of the same batches, indices and
// labels differ only where triangles moved or changed colour: each such triangle's area, where it
// was and where it is, is repainted. Anything else (a triangle more or fewer, another image, a
// label changed) is a new picture, repainted whole.

#include <optional>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// A rectangle of whole pixels (origin bottom left), inside the screen.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int top() const { return y + height; }
  bool operator==(const PixelRect&) const = default;
};

struct PictureChanges {
  // At most this many rectangles: beyond it, the nearest are joined into one.
  static constexpr int kMostRects = 12;
  // Rectangles closer than this are joined: painting a gap that thin costs less than one more
  // pass over the picture's triangles.
  static constexpr int kJoinGapPixels = 16;
  // Once the changed rectangles cover this share of the screen, the whole is repainted.
  static constexpr float kWholeShare = 0.5f;
};

// The rectangles of a `width` × `height` screen to paint again to turn `before` into `after`:
// none when they are the same picture, nullopt when `after` must be painted whole.
std::optional<std::vector<PixelRect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                   int width, int height);

// For each rectangle, the indices of the batch's triangles that may cover a pixel of it, in the
// list's order: painting those alone, cut to the rectangle, paints it as the whole list would.
std::vector<std::vector<int>> TrianglesTouching(const DrawList& list, const DrawBatch& batch,
                                                std::span<const PixelRect> rects);

}  // namespace engine
