/*
 * Turns shapes, images and labels into shared vertex, index and text arrays, with batches that
 * mark which range is drawn how. Each triangle call opens or continues a batch, adds its vertices,
 * then adds indices that refer to them. New indices go at the end and are counted on the last
 * batch, so a batch's range stays contiguous. Append merges a finished list by shifting its
 * positions past what is already here.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The outward offset of a convex polygon's corner, kSoftEdgePixels out from both of its edges.
Vector2 OutwardOffset(Vector2 previous, Vector2 corner, Vector2 next, float orientation) {
  auto normal = [orientation](Vector2 from, Vector2 to) {
    Vector2 d = (to - from).normalized();
    // Right of the edge is outside for a counterclockwise polygon.
    return Vector2{d.y, -d.x} * orientation;
  };
  Vector2 n1 = normal(previous, corner);
  Vector2 n2 = normal(corner, next);
  // The mitre halves the angle between both edge normals, and its dot product with one of them
  // tells how much to lengthen it. A right angle gives about 0.71, so the corner moves about 1.41
  // pixels to stay one pixel from both edges. The limit of 1/3 caps the move at 3 pixels.
  Vector2 mitre = (n1 + n2).normalized();
  // Sharp corners would send the mitre far out; capping it keeps a sharp point sharp, not a needle.
  constexpr float kLimit = DrawList::kSoftEdgePixels / DrawList::kSoftEdgeReach;
  float along = std::max(Vector2::Dot(mitre, n1), kLimit);
  return mitre * (DrawList::kSoftEdgePixels / along);
}

}  // namespace

// Shoelace sum over the edges; the modulo closes the polygon from the last point to the first.
// Fewer than three points give zero.
float SignedArea(std::span<const Vector2> polygon) {
  float twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  texts_.clear();
  clip_.reset();
}

// Text never joins, because a batch carries the index of a single label.
bool DrawList::JoinsLastBatch(DrawBatch::Kind kind, const std::string& image, bool blend,
                              const std::optional<Rect>& clip) const {
  return !batches_.empty() && kind != DrawBatch::Kind::Text && batches_.back().kind == kind &&
         batches_.back().image == image && batches_.back().blend == blend &&
         batches_.back().clip == clip;
}

// Call this before AddIndices: a new batch starts at the present end of the indices, with a count
// of zero.
DrawBatch& DrawList::OpenBatch(DrawBatch::Kind kind, const std::string& image, bool blend) {
  if (!JoinsLastBatch(kind, image, blend, clip_)) {
    DrawBatch batch;
    batch.kind = kind;
    batch.firstIndex = static_cast<int>(indices_.size());
    batch.image = image;
    batch.blend = blend;
    batch.clip = clip_;
    batches_.push_back(std::move(batch));
  }
  return batches_.back();
}

int DrawList::AddVertex(Vector2 position, Color color, Vector2 uv) {
  vertices_.push_back({position, color, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::AddIndices(std::initializer_list<int> indices) {
  indices_.insert(indices_.end(), indices);
  batches_.back().indexCount += static_cast<int>(indices.size());
}

void DrawList::AddConvex(std::span<const Vector2> outline, Color color, bool softEdge) {
  const size_t n = outline.size();
  if (n < 3 || color.a <= 0) return;
  float area = SignedArea(outline);
  // Points on one line have no area to fill; leaving before OpenBatch avoids an empty batch.
  if (std::fabs(area) < 1e-4f) return;
  OpenBatch(DrawBatch::Kind::Shapes);
  int first = static_cast<int>(vertices_.size());
  for (Vector2 p : outline) AddVertex(p, color);
  // A fan from the first corner, which covers the outline exactly only if it is convex: four
  // corners give triangles 0 1 2 and 0 2 3.
  for (size_t i = 1; i + 1 < n; ++i) {
    AddIndices({first, first + static_cast<int>(i), first + static_cast<int>(i) + 1});
  }
  // Shapes smaller than a few pixels stay crisp: a fringe would only blur them into a smudge.
  if (!softEdge || std::fabs(area) < 4.0f) return;
  float orientation = area > 0 ? 1.0f : -1.0f;
  // Same colour with zero alpha, so the fringe fades out without shifting towards black.
  Color clear = {color.r, color.g, color.b, 0};
  int ring = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    Vector2 offset =
        OutwardOffset(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n], orientation);
    AddVertex(outline[i] + offset, clear);
  }
  // Two triangles per edge join the outline to the outer ring. A soft square so has 8 vertices and
  // 2 + 8 = 10 triangles.
  for (size_t i = 0; i < n; ++i) {
    int a = first + static_cast<int>(i), b = first + static_cast<int>((i + 1) % n);
    int oa = ring + static_cast<int>(i), ob = ring + static_cast<int>((i + 1) % n);
    AddIndices({a, b, ob, a, ob, oa});
  }
}

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
  std::array<Vector2, 3> outline{a, b, c};
  AddConvex(outline, color);
}

void DrawList::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Color, 4>& colors) {
  // One translucent corner is enough to make the whole quad blend.
  bool opaque = std::all_of(colors.begin(), colors.end(), [](Color c) { return c.a >= 1; });
  OpenBatch(DrawBatch::Kind::Shapes, {}, !opaque);
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) AddVertex(corners[i], colors[i]);
  AddIndices({first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawList::AddImage(const std::string& path, const std::array<Vector2, 4>& corners, Color tint,
                        float uvRight) {
  if (tint.a <= 0) return;
  OpenBatch(DrawBatch::Kind::Image, path);
  int first = static_cast<int>(vertices_.size());
  // v grows downwards in the image, so the bottom corners take 1 and the top ones 0. With uvRight
  // at 0.5 the left half is stretched over the whole quad, so the caller narrows the corners to
  // match.
  AddVertex(corners[0], tint, {0, 1});
  AddVertex(corners[1], tint, {uvRight, 1});
  AddVertex(corners[2], tint, {uvRight, 0});
  AddVertex(corners[3], tint, {0, 0});
  AddIndices({first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawList::AddText(TextRun run) {
  if (run.text.empty() || run.color.a <= 0 || run.pixelSize < 1) return;
  DrawBatch batch;
  batch.kind = DrawBatch::Kind::Text;
  batch.firstIndex = static_cast<int>(indices_.size());
  // Taken before the push below, so it is the index the run is about to get.
  batch.text = static_cast<int>(texts_.size());
  batch.clip = clip_;
  texts_.push_back(std::move(run));
  batches_.push_back(std::move(batch));
}

// The bases are read before anything is inserted. With 4 vertices here, the part's index 0 becomes
// 4. Batches keep the clip they were painted with; this list's current clip is not applied to
// them.
void DrawList::Append(const DrawList& part) {
  const int vertexBase = static_cast<int>(vertices_.size());
  const int indexBase = static_cast<int>(indices_.size());
  const int textBase = static_cast<int>(texts_.size());
  vertices_.insert(vertices_.end(), part.vertices_.begin(), part.vertices_.end());
  for (int index : part.indices_) indices_.push_back(index + vertexBase);
  texts_.insert(texts_.end(), part.texts_.begin(), part.texts_.end());
  for (const DrawBatch& batch : part.batches_) {
    if (JoinsLastBatch(batch.kind, batch.image, batch.blend, batch.clip)) {
      // The part's indices already follow directly on this batch's range, so a larger count is all
      // it needs.
      batches_.back().indexCount += batch.indexCount;
      continue;
    }
    DrawBatch& added = batches_.emplace_back(batch);
    added.firstIndex += indexBase;
    if (added.kind == DrawBatch::Kind::Text) added.text += textBase;
  }
}

}  // namespace engine
