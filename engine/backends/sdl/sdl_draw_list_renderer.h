#pragma once
// Submits a frame's draw list to an SDL renderer: shapes and images as SDL_RenderGeometry
// triangles, labels through the text cache, in the list's order, each batch cut to its clip.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_image_cache.h"
#include "engine/backends/sdl/sdl_text_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

class SdlDrawListRenderer {
 public:
  SdlDrawListRenderer(SDL_Renderer* renderer, std::string contentDir, std::string fontDir);

  bool ImageAvailable(const std::string& path) { return images_.Get(path) != nullptr; }
  void Submit(const DrawList& list, int screenHeight);

 private:
  void SetClip(const std::optional<Rect>& clip, int screenHeight);

  SDL_Renderer* renderer_;
  SdlImageCache images_;
  SdlTextCache texts_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
