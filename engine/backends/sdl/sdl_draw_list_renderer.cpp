/*
 * Turns a draw list into SDL calls, batch by batch in list order. Both ways of painting first
 * convert all the list's vertices into vertices_, which the batches then share through their
 * indices, and both end by removing the clip and telling the text cache that the frame is over.
 * Submit hands over each batch's own index range; SubmitParts first picks the triangles touching
 * each part and then goes through all the batches once per part. The direction set by SetRowsRunUp
 * must be in place before painting, as vertices, clips and labels all follow it.
 */
#include "engine/backends/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/sdl_color.h"

namespace engine {

namespace {

// The clip a batch has inside a part of the screen: where both its own clip and the part are.
Rect ClipInPart(const std::optional<Rect>& clip, const PixelRect& part) {
  // For a part spanning x 0 to 100 and a clip spanning 80 to 150, the result spans 80 to 100. When
  // the two don't meet, the size is held at zero, which SubmitBatch takes as nothing to paint.
  Rect cut{static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.width),
           static_cast<float>(part.height)};
  if (!clip) return cut;
  float left = std::max(cut.x, clip->x), bottom = std::max(cut.y, clip->y);
  float right = std::min(cut.x + cut.width, clip->x + clip->width);
  float top = std::min(cut.y + cut.height, clip->y + clip->height);
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, std::string contentDir,
                                         std::string fontDir)
    : renderer_(renderer),
      images_(renderer, std::move(contentDir)),
      texts_(renderer, std::move(fontDir)) {}

void SdlDrawListRenderer::SetRowsRunUp(bool up) {
  rowsRunUp_ = up;
  // Passed on so that labels are mirrored together with the shapes around them.
  texts_.SetRowsRunUp(up);
}

SDL_Rect SdlDrawListRenderer::TargetRows(int left, int bottom, int right, int top,
                                         int screenHeight) const {
  // With a screen 600 high, a rectangle from bottom 100 to top 150 starts at row 450 when rows run
  // down and at row 100 when they run up; it is 50 rows high either way.
  int first = rowsRunUp_ ? bottom : screenHeight - top;
  return {left, first, std::max(0, right - left), std::max(0, top - bottom)};
}

void SdlDrawListRenderer::Submit(const DrawList& list, int screenHeight) {
  ConvertVertices(list, screenHeight);
  for (const DrawBatch& batch : list.batches()) {
    SubmitBatch(list, batch, batch.clip, list.indices().data() + batch.firstIndex, batch.indexCount,
                screenHeight);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

void SdlDrawListRenderer::SubmitParts(const DrawList& list, std::span<const PixelRect> parts,
                                      int screenHeight) {
  ConvertVertices(list, screenHeight);
  // Each triangle's bounds are met once, for every part at a time.
  picked_.clear();
  for (const DrawBatch& batch : list.batches()) {
    if (batch.kind == DrawBatch::Kind::Text) {
      // Text has no triangles to pick, but its empty entry keeps picked_ in step with the batches,
      // so that picked_[b][p] can be read for any batch below.
      picked_.emplace_back(parts.size());
      continue;
    }
    picked_.push_back(TrianglesTouching(list, batch, parts));
  }
  for (size_t p = 0; p < parts.size(); ++p) {
    const PixelRect& part = parts[p];
    // Filling obeys the clip, so the one left by the previous part's last batch would cut this
    // part's clearing short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect rows = TargetRows(part.x, part.y, part.right(), part.top(), screenHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &rows);
    for (size_t b = 0; b < list.batches().size(); ++b) {
      // The indices still point into the whole list's vertices, so nothing is renumbered for a
      // part.
      const std::vector<int>& indices = picked_[b][p];
      SubmitBatch(list, list.batches()[b], ClipInPart(list.batches()[b].clip, part), indices.data(),
                  static_cast<int>(indices.size()), screenHeight);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

void SdlDrawListRenderer::ConvertVertices(const DrawList& list, int screenHeight) {
  // Rows downward from the top, or, where the target's run up, upward from the bottom.
  float flip = rowsRunUp_ ? 0.0f : static_cast<float>(screenHeight);
  // On a screen 600 high, y = 150 becomes 600 - 150 = 450, or stays 150 where the rows run up.
  float sign = rowsRunUp_ ? 1.0f : -1.0f;
  vertices_.clear();
  vertices_.reserve(list.vertices().size());
  for (const DrawVertex& v : list.vertices()) {
    vertices_.push_back(
        {{v.position.x, flip + sign * v.position.y},
         {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)},
         {v.uv.x, v.uv.y}});
  }
}

void SdlDrawListRenderer::SubmitBatch(const DrawList& list, const DrawBatch& batch,
                                      const std::optional<Rect>& clip, const int* indices,
                                      int indexCount, int screenHeight) {
  // Cut away entirely: SDL would read an empty clip rectangle as no clip at all.
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;
  // Text passes with a count of zero, since it is drawn from its run and not from indices.
  if (batch.kind != DrawBatch::Kind::Text && indexCount == 0) return;
  SetClip(clip, screenHeight);
  if (batch.kind == DrawBatch::Kind::Text) {
    texts_.Draw(list.texts()[batch.text], screenHeight);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, batch.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // With a null texture SDL fills the triangles with their vertex colours, which is how shapes are
  // painted; an image that could not be loaded comes out the same way.
  SDL_Texture* texture = batch.kind == DrawBatch::Kind::Image ? images_.Get(batch.image) : nullptr;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices, indexCount);
}

void SdlDrawListRenderer::SetClip(const std::optional<Rect>& clip, int screenHeight) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels that cover the rectangle.
  SDL_Rect rect =
      TargetRows(static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                 static_cast<int>(std::ceil(clip->x + clip->width)),
                 static_cast<int>(std::ceil(clip->y + clip->height)), screenHeight);
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
