#pragma once
// Text through SDL2_ttf: one font per pixel size, each text measured once per font and size,
// and each label rendered once into a texture that is reused while it keeps being drawn (a
// label that could not be rendered is not tried again every frame). Measures and labels not
// used for a while are let go, so a counting coin label does not pile them up, and no more than
// kMostKept of each outlive a frame.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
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
  static constexpr std::size_t kMostKept = 1024;

  // Throws EngineError when the fonts are missing from fontDir.
  SdlTextCache(SDL_Renderer* renderer, std::string fontDir);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Draws a label laid out in its rectangle (screen pixels, origin bottom left): one line when it
  // fits, else wrapped at the rectangle's width (or, for a one-line run, in a smaller font that
  // fits); centred vertically; then scaled by the run's scale about the rectangle's centre.
  void Draw(const TextRun& run, int screenHeight);
  void EndFrame();
  // The target's rows run up the screen, not down (a render target of an OpenGL renderer): a
  // label is drawn mirrored there, so that once the target is shown mirrored its pixels are
  // those it would have on screen.
  void SetRowsRunUp(bool up) { rowsRunUp_ = up; }

  // How many times a text was measured, and how many measures and labels are kept: what the
  // caches save, for the tests.
  std::size_t measurements() const { return measurements_; }
  std::size_t keptMeasures() const { return widths_.size(); }
  std::size_t keptLabels() const { return labels_.size(); }
  // What the cache has made so far, for the tests and benchmarks that hold its cost: fonts are
  // kept for the cache's life, label textures only while they are drawn.
  int fontsOpened() const { return static_cast<int>(fonts_.size()); }
  uint64_t labelsRendered() const { return labelsRendered_; }

 private:
  struct Label {
    SDL_Texture* texture = nullptr;  // null when the text could not be rendered
    int width = 0;
    int height = 0;
    uint64_t lastDrawn = 0;
  };
  struct Width {
    int pixels = 0;
    uint64_t lastUsed = 0;
  };

  TTF_Font* Font(bool bold, int pixels);
  int Measure(TTF_Font* font, const std::string& fontKey, const std::string& text);
  const Label* Find(const TextRun& run, int pixels);
  int OneLinePixels(const TextRun& run, int pixels);
  // A label whose run is scaled: laidOutAt is its top left corner and centre the rectangle's
  // centre, both in screen pixels from the top, as it lies unscaled.
  void DrawScaled(const Label& label, const TextRun& run, Vector2 laidOutAt, Vector2 centre);
  // The label's texture to `target` (rows from the top), turned `clockwise` degrees about
  // `centre` (from the target's corner); mirrored when the rows run up.
  void Copy(SDL_Texture* texture, const SDL_FRect& target, double clockwise, SDL_FPoint centre);

  SDL_Renderer* renderer_;
  std::string fontDir_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Label> labels_;
  std::unordered_map<std::string, Width> widths_;
  std::size_t measurements_ = 0;
  uint64_t frame_ = 0;
  uint64_t labelsRendered_ = 0;
  bool rowsRunUp_ = false;
  int screenHeight_ = 0;
};

}  // namespace engine
