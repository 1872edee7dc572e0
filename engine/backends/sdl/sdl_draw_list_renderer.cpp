#include "engine/backends/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Uint8 Byte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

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
    vertices_.push_back({{v.position.x, flip - v.position.y},
                         {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                         {v.uv.x, v.uv.y}});
  }
  const int vertexCount = static_cast<int>(vertices_.size());
  for (const DrawBatch& batch : list.batches()) {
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
  texts_.EndFrame();
}

}  // namespace engine
