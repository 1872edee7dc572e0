#include "engine/backends/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/sdl_color.h"

namespace engine {

namespace {}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, std::string contentDir,
                                         std::string fontDir)
    : renderer_(renderer),
      images_(renderer, std::move(contentDir)),
      texts_(renderer, std::move(fontDir)) {}

void SdlDrawListRenderer::Submit(const DrawList& list, int screenHeight) {
  float flip = static_cast<float>(screenHeight);
  vertices_.clear();
  vertices_.reserve(list.vertices().size());
  for (const DrawVertex& v : list.vertices()) {
    vertices_.push_back(
        {{v.position.x, flip - v.position.y},
         {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)},
         {v.uv.x, v.uv.y}});
  }
  const int vertexCount = static_cast<int>(vertices_.size());
  for (const DrawBatch& batch : list.batches()) {
    // Cut away entirely: SDL would read an empty clip rectangle as no clip at all.
    if (batch.clip && (batch.clip->width <= 0 || batch.clip->height <= 0)) continue;
    SetClip(batch.clip, screenHeight);
    if (batch.kind == DrawBatch::Kind::Text) {
      texts_.Draw(list.texts()[batch.text], screenHeight);
      continue;
    }
    SDL_SetRenderDrawBlendMode(renderer_, batch.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Texture* texture =
        batch.kind == DrawBatch::Kind::Image ? images_.Get(batch.image) : nullptr;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount,
                       list.indices().data() + batch.firstIndex, batch.indexCount);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

void SdlDrawListRenderer::SetClip(const std::optional<Rect>& clip, int screenHeight) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels that cover the rectangle, with y flipped to the renderer's top-down rows.
  int left = static_cast<int>(std::floor(clip->x));
  int right = static_cast<int>(std::ceil(clip->x + clip->width));
  int top = screenHeight - static_cast<int>(std::ceil(clip->y + clip->height));
  int bottom = screenHeight - static_cast<int>(std::floor(clip->y));
  SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
