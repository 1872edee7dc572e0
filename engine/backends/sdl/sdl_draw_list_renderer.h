#pragma once
// Submits a frame's draw list to an SDL renderer: shapes and images as SDL_RenderGeometry
// triangles, labels through the text cache, in the list's order, each batch cut to its clip.
// A part of the picture is painted the same way, cut to a rectangle, leaving out the triangles
// that lie wholly outside it: its pixels come out as the whole picture's would.

#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_image_cache.h"
#include "engine/backends/sdl/sdl_text_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_changes.h"

namespace engine {

class SdlDrawListRenderer {
 public:
  SdlDrawListRenderer(SDL_Renderer* renderer, std::string contentDir, std::string fontDir);

  bool ImageAvailable(const std::string& path) { return images_.Get(path) != nullptr; }
  // The target's rows run up the screen (a render target of an OpenGL renderer): the picture is
  // painted mirrored into it, rasterised as it would be on screen, to be shown mirrored.
  void SetRowsRunUp(bool up);
  // Paints the whole list over what the target holds.
  void Submit(const DrawList& list, int screenHeight);
  // Paints only the parts of the screen given, each cleared to black first as a whole frame is:
  // what the target holds elsewhere stays.
  void SubmitParts(const DrawList& list, std::span<const PixelRect> parts, int screenHeight);

 private:
  void ConvertVertices(const DrawList& list, int screenHeight);
  // Whole rows of the target from the rectangle's bottom and top rows, origin bottom left.
  SDL_Rect TargetRows(int left, int bottom, int right, int top, int screenHeight) const;
  // Paints a batch (its text, or the triangles given by their indices) cut to `clip`.
  void SubmitBatch(const DrawList& list, const DrawBatch& batch, const std::optional<Rect>& clip,
                   const int* indices, int indexCount, int screenHeight);
  void SetClip(const std::optional<Rect>& clip, int screenHeight);

  SDL_Renderer* renderer_;
  SdlImageCache images_;
  SdlTextCache texts_;
  std::vector<SDL_Vertex> vertices_;
  // For each batch of the list, for each part painted, the indices of the triangles touching it.
  std::vector<std::vector<std::vector<int>>> picked_;
  bool rowsRunUp_ = false;
};

}  // namespace engine
