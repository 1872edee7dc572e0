#include "engine/render/picture_changes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Bounds in pixels as floats while they grow; turned into whole pixels at the end.
struct Bounds {
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
  void Add(Vector2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

Bounds TriangleBounds(const DrawList& list, const int* triangle) {
  Bounds b;
  for (int corner = 0; corner < 3; ++corner) b.Add(list.vertices()[triangle[corner]].position);
  return b;
}

// The whole pixels a bound may touch, one more all round for the renderer's rounding, cut to
// the screen; empty (zero width) when none of it is on screen.
PixelRect Covering(const Bounds& b, int width, int height) {
  int left = std::max(0, static_cast<int>(std::floor(b.minX)) - 1);
  int bottom = std::max(0, static_cast<int>(std::floor(b.minY)) - 1);
  int right = std::min(width, static_cast<int>(std::ceil(b.maxX)) + 1);
  int top = std::min(height, static_cast<int>(std::ceil(b.maxY)) + 1);
  if (right <= left || top <= bottom) return {};
  return {left, bottom, right - left, top - bottom};
}

PixelRect Join(const PixelRect& a, const PixelRect& b) {
  int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

std::int64_t Area(const PixelRect& r) { return static_cast<std::int64_t>(r.width) * r.height; }

bool Near(const PixelRect& a, const PixelRect& b) {
  constexpr int gap = PictureChanges::kJoinGapPixels;
  return a.x <= b.right() + gap && b.x <= a.right() + gap && a.y <= b.top() + gap &&
         b.y <= a.top() + gap;
}

// Adds `added` to `rects`, joining it with every rectangle near it, and what they join with.
void Gather(std::vector<PixelRect>& rects, PixelRect added) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      if (!Near(rects[i], added)) continue;
      added = Join(added, rects[i]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
      joined = true;
      break;
    }
  }
  rects.push_back(added);
}

// Joins the pair that grows least by it until at most kMostRects are left.
void Thin(std::vector<PixelRect>& rects) {
  while (rects.size() > static_cast<size_t>(PictureChanges::kMostRects)) {
    size_t bestA = 0, bestB = 1;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (size_t a = 0; a < rects.size(); ++a) {
      for (size_t b = a + 1; b < rects.size(); ++b) {
        std::int64_t growth = Area(Join(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
        if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
      }
    }
    rects[bestA] = Join(rects[bestA], rects[bestB]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

bool SameShape(const DrawList& before, const DrawList& after) {
  return before.vertices().size() == after.vertices().size() &&
         before.batches() == after.batches() && before.indices() == after.indices() &&
         before.texts() == after.texts();
}

}  // namespace

std::optional<std::vector<PixelRect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                   int width, int height) {
  if (!SameShape(before, after)) return std::nullopt;
  const std::vector<DrawVertex>& was = before.vertices();
  const std::vector<DrawVertex>& is = after.vertices();
  // Most of a picture at rest stands still: find the vertices that changed once, not per corner.
  std::vector<char> moved(is.size());
  bool any = false;
  for (size_t v = 0; v < is.size(); ++v) any |= (moved[v] = !(was[v] == is[v])) != 0;
  std::vector<PixelRect> rects;
  if (!any) return rects;
  const std::vector<int>& indices = after.indices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int* triangle = indices.data() + i;
    if (!moved[triangle[0]] && !moved[triangle[1]] && !moved[triangle[2]]) continue;
    // Where it was must be painted over as much as where it is now.
    for (const DrawList* list : {&before, &after}) {
      PixelRect covered = Covering(TriangleBounds(*list, triangle), width, height);
      if (covered.width > 0) Gather(rects, covered);
    }
  }
  Thin(rects);
  std::int64_t changed = 0;
  for (const PixelRect& r : rects) changed += Area(r);
  if (static_cast<float>(changed) >
      PictureChanges::kWholeShare * static_cast<float>(width) * static_cast<float>(height)) {
    return std::nullopt;
  }
  return rects;
}

std::vector<std::vector<int>> TrianglesTouching(const DrawList& list, const DrawBatch& batch,
                                                std::span<const PixelRect> rects) {
  std::vector<std::vector<int>> picked(rects.size());
  const int* first = list.indices().data() + batch.firstIndex;
  for (int i = 0; i + 2 < batch.indexCount; i += 3) {
    Bounds b = TriangleBounds(list, first + i);
    for (size_t r = 0; r < rects.size(); ++r) {
      const PixelRect& rect = rects[r];
      // A pixel more all round than the rectangle: what the renderer's rounding may reach.
      if (b.maxX >= static_cast<float>(rect.x) - 1 &&
          b.minX <= static_cast<float>(rect.right()) + 1 &&
          b.maxY >= static_cast<float>(rect.y) - 1 &&
          b.minY <= static_cast<float>(rect.top()) + 1) {
        picked[r].insert(picked[r].end(), first + i, first + i + 3);
      }
    }
  }
  return picked;
}

}  // namespace engine
