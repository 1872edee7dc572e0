#pragma once
// Text through SDL2_ttf: one font per pixel size, and each label rendered once into a texture
// that is reused while it keeps being drawn. Labels not drawn for a while are let go, so a
// counting coin label does not pile up textures.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/draw_list.h"

namespace engine {

class SdlTextCache {
 public:
  static constexpr uint64_t kKeepUnusedFrames = 120;

  // Throws EngineError when the fonts are missing from fontDir.
  SdlTextCache(SDL_Renderer* renderer, std::string fontDir);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Draws a label laid out in its rectangle (screen pixels, origin bottom left): one line when it
  // fits, else wrapped at the rectangle's width; centred vertically; then scaled by the run's
  // scale about the rectangle's centre.
  void Draw(const TextRun& run, int screenHeight);
  void EndFrame();

  // What the cache has made so far, for the tests and benchmarks that hold its cost: fonts are
  // kept for the cache's life, label textures only while they are drawn.
  int fontsOpened() const { return static_cast<int>(fonts_.size()); }
  uint64_t labelsRendered() const { return labelsRendered_; }

 private:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastDrawn = 0;
  };

  TTF_Font* Font(bool bold, int pixels);
  const Label* Find(const TextRun& run, int pixels);
  // A label whose run is scaled: laidOutAt is its top left corner and centre the rectangle's
  // centre, both in screen pixels from the top, as it lies unscaled.
  void DrawScaled(const Label& label, const TextRun& run, Vector2 laidOutAt, Vector2 centre);

  SDL_Renderer* renderer_;
  std::string fontDir_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Label> labels_;
  uint64_t frame_ = 0;
  uint64_t labelsRendered_ = 0;
};

}  // namespace engine
