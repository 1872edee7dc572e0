#pragma once
// One frame's picture as plain data: coloured triangles, image quads and text labels in screen
// pixels (origin bottom left), in the order they are drawn, each batch with the clip rectangle it
// is cut to (a scroll view's viewport). Painters fill it without knowing the
// window; a backend submits it. Keeping it plain makes the whole picture testable headless.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui.h"

namespace engine {

struct DrawVertex {
  Vector2 position;
  Color color;
  Vector2 uv;  // texture coordinates, v down from the image's top; unused by shapes
  bool operator==(const DrawVertex&) const = default;
};

// A label to lay out in its rectangle: the backend owns the fonts, so it measures and wraps.
struct TextRun {
  std::string text;
  Rect rect;
  float pixelSize = 16;
  bool bold = true;
  TextAnchor alignment = TextAnchor::Center;
  Color color;
  // Degrees counterclockwise about the rectangle's centre: the label laid out in its rectangle,
  // then turned.
  float rotation = 0;
  // The element's own scale (its parents' included), drawn about the rectangle's centre after the
  // label is laid out in `rect`, which is its unscaled size. Wrapping and the font's pixel size
  // so never change while a card grows or shrinks, and its text shrinks with it instead of
  // spilling out a few letters a line.
  Vector2 scale = Vector2::one();
  // Shrunk to the rectangle's width rather than wrapped.
  bool oneLine = false;
  bool operator==(const TextRun&) const = default;
};

struct DrawBatch {
  enum class Kind { Shapes, Image, Text };
  Kind kind = Kind::Shapes;
  int firstIndex = 0;  // Shapes and Image: a range of indices(), three per triangle
  int indexCount = 0;
  std::string image;  // Image: a path under the content folder
  int text = -1;      // Text: index into texts()
  // Opaque triangles overwrite what is below, which software renderers do much faster.
  bool blend = true;
  // Screen pixels (origin bottom left) outside which nothing of the batch shows; none: the screen.
  std::optional<Rect> clip;
  bool operator==(const DrawBatch&) const = default;
};

class DrawList {
 public:
  // Width of the soft edge around filled shapes, which keeps their outlines from looking jagged.
  static constexpr float kSoftEdgePixels = 1.0f;
  // How far the edge may reach out at a sharp corner, where it runs along the corner's point.
  static constexpr float kSoftEdgeReach = kSoftEdgePixels * 3;

  void Clear();

  // A filled convex polygon, either winding. A soft edge fades out just outside the outline.
  void AddConvex(std::span<const Vector2> outline, Color color, bool softEdge = true);
  void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
  // A quad with a colour per corner (gradients), corners in order around it. Fully opaque
  // colours draw without blending.
  void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Color, 4>& colors);
  // An image stretched over a quad: corners bottom left, bottom right, top right, top left of
  // the image; `uvRight` < 1 shows only the image's left part (filled images).
  void AddImage(const std::string& path, const std::array<Vector2, 4>& corners, Color tint,
                float uvRight = 1);
  void AddText(TextRun run);
  // Another list's picture drawn after this one's, batched as if it had been painted here.
  void Append(const DrawList& part);
  // What is added from now on is cut to `clip` (nullopt: nothing is cut).
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<TextRun>& texts() const { return texts_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  // The same picture: the same triangles, images and labels, exactly, in the same order.
  bool operator==(const DrawList&) const = default;

 private:
  // Whether triangles of this kind, image, blending and clip go on in the last batch.
  bool JoinsLastBatch(DrawBatch::Kind kind, const std::string& image, bool blend,
                      const std::optional<Rect>& clip) const;
  // The batch new triangles of this kind (and image) join: the last one if it matches.
  DrawBatch& OpenBatch(DrawBatch::Kind kind, const std::string& image = {}, bool blend = true);
  int AddVertex(Vector2 position, Color color, Vector2 uv = {});
  void AddIndices(std::initializer_list<int> indices);

  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<TextRun> texts_;
  std::optional<Rect> clip_;
};

// Signed area of a polygon: positive when counterclockwise (y up).
float SignedArea(std::span<const Vector2> polygon);

}  // namespace engine
