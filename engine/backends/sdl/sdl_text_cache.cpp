/*
 * Draws text runs from cached textures. Draw settles the font size, has Find fetch or render the
 * label, then places, tints, scales and turns it. Labels are rendered in white, so that one
 * texture serves every colour, position and rotation of the same text. Each use stamps a measure
 * or label with frame_, and EndFrame, which must be called once per frame, advances that counter
 * and drops what has gone stale.
 */
#include "engine/backends/sdl/sdl_text_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/backends/sdl/sdl_color.h"
#include "platform/engine/errors.h"

namespace engine {

namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

const char* FontFile(bool bold) { return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

int WrappedAlign(TextAnchor alignment) {
  switch (alignment) {
    case TextAnchor::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    // Centre leaves the switch for the final return, which also covers a value outside the enum.
    case TextAnchor::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {
  // Both fonts are looked for up front, so a missing file shows at start-up and not at the first
  // bold label. Font opens them later and throws if that fails.
  for (bool bold : {false, true}) {
    std::string file = fontDir_ + "/" + FontFile(bold);
    if (!std::filesystem::exists(file)) throw EngineError("The font '" + file + "' is missing.");
  }
}

// The renderer and SDL_ttf must still be alive here, as textures belong to the one and fonts to
// the other.
SdlTextCache::~SdlTextCache() {
  for (auto& [key, label] : labels_) {
    if (label.texture) SDL_DestroyTexture(label.texture);
  }
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* SdlTextCache::Font(bool bold, int pixels) {
  // Weight and size together make the key, since an SDL_ttf font is opened at one size.
  auto key = std::make_pair(bold, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string file = fontDir_ + "/" + FontFile(bold);
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  if (!font) throw EngineError("Cannot open the font '" + file + "': " + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

int SdlTextCache::Measure(TTF_Font* font, const std::string& fontKey, const std::string& text) {
  // The font key comes first, so the same text has one entry per font and size: bold "Play" at 24
  // pixels is "24b:Play". The caller must pass the key that belongs to `font`.
  auto [it, added] = widths_.try_emplace(fontKey + text);
  it->second.lastUsed = frame_;
  if (added) {
    int height = 0;
    TTF_SizeUTF8(font, text.c_str(), &it->second.pixels, &height);
    ++measurements_;
  }
  return it->second.pixels;
}

// The result points into labels_. Adding other labels leaves it valid, as an unordered_map does
// not move its elements, but EndFrame may erase it.
const SdlTextCache::Label* SdlTextCache::Find(const TextRun& run, int pixels) {
  TTF_Font* font = Font(run.bold, pixels);
  std::string fontKey = std::to_string(pixels) + (run.bold ? "b:" : "r:");
  int width = Measure(font, fontKey, run.text);
  // One pixel of excess is let through, the same allowance as in OneLinePixels, so a size chosen
  // there is not wrapped here.
  bool wrap = run.text.find('\n') != std::string::npos || width > run.rect.width + 1;
  // At least 1 when wrapping: 0 marks an unwrapped label in the key, and SDL_ttf would take it as
  // breaking at newlines only.
  int wrapWidth = wrap ? std::max(1, static_cast<int>(run.rect.width)) : 0;
  // Holds everything that shapes the texture. Colour, scale and rotation are left out because they
  // are applied while drawing; adding them would render a new texture for each step of an
  // animation.
  std::string key = fontKey + std::to_string(static_cast<int>(run.alignment)) + ":" +
                    std::to_string(wrapWidth) + ":" + run.text;
  auto [it, added] = labels_.try_emplace(std::move(key));
  Label& label = it->second;
  label.lastDrawn = frame_;
  if (!added) return &label;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (wrap) {
    // The alignment is a setting of the font, which labels share, so it is set before each wrapped
    // rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(run.alignment));
    surface = TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), white, wrapWidth);
  } else {
    surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
  }
  if (!surface) return &label;
  label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  label.width = surface->w;
  label.height = surface->h;
  SDL_FreeSurface(surface);
  if (!label.texture) return &label;
  ++labelsRendered_;
  SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
  return &label;
}

// The largest size not above `pixels` at which the text fits the rectangle's width on one line.
int SdlTextCache::OneLinePixels(const TextRun& run, int pixels) {
  // At 40 pixels a text 300 wide in a rectangle 200 wide gives a guess of 40 * 200 / 300 = 26,
  // which is measured in turn. At kMinPixels the loop ends even if the text is still too wide, and
  // Find then wraps it. Each size tried opens a font that stays open.
  while (pixels > kMinPixels) {
    std::string fontKey = std::to_string(pixels) + (run.bold ? "b:" : "r:");
    int width = Measure(Font(run.bold, pixels), fontKey, run.text);
    if (width <= run.rect.width + 1) break;
    // The width goes nearly in step with the size: one guess, then a pixel at a time.
    int guess = static_cast<int>(pixels * run.rect.width / static_cast<float>(width));
    // Going down by at least one pixel each time makes sure that the loop ends.
    pixels = std::max(kMinPixels, std::min(pixels - 1, guess));
  }
  return pixels;
}

void SdlTextCache::Draw(const TextRun& run, int screenHeight) {
  int pixels = std::clamp(static_cast<int>(std::lround(run.pixelSize)), kMinPixels, kMaxPixels);
  if (run.oneLine) pixels = OneLinePixels(run, pixels);
  const Label* label = Find(run, pixels);
  if (!label->texture) return;
  // Kept for Copy, which needs it to mirror rows.
  screenHeight_ = screenHeight;
  const Rect& r = run.rect;
  float x = r.x;
  if (run.alignment == TextAnchor::Center) {
    x = r.x + (r.width - static_cast<float>(label->width)) / 2;
  }
  if (run.alignment == TextAnchor::Right) x = r.x + r.width - static_cast<float>(label->width);
  // From here on y counts down from the top. On a screen 600 high, a rectangle at y 100 with
  // height 50 has its top at 450, and a label 20 high lands at 465.
  float top = static_cast<float>(screenHeight) - (r.y + r.height);
  float y = top + (r.height - static_cast<float>(label->height)) / 2;
  // Set at every draw, because the texture keeps the tint of whichever run used it last.
  SDL_SetTextureColorMod(label->texture, ColorByte(run.color.r), ColorByte(run.color.g),
                         ColorByte(run.color.b));
  SDL_SetTextureAlphaMod(label->texture, ColorByte(run.color.a));
  if (run.scale != Vector2::one()) {
    DrawScaled(*label, run, {x, y}, {r.x + r.width / 2, top + r.height / 2});
    return;
  }
  // Whole pixels keep the glyphs as crisp as the font rendered them.
  SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), label->width,
                  label->height};
  if (run.rotation == 0 && !rowsRunUp_) {
    SDL_RenderCopy(renderer_, label->texture, nullptr, &target);
    return;
  }
  // About the run's rectangle's centre; SDL turns clockwise on its downward y.
  SDL_Point centre{static_cast<int>(std::lround(r.x + r.width / 2 - x)),
                   static_cast<int>(std::lround(top + r.height / 2 - y))};
  if (!rowsRunUp_) {
    SDL_RenderCopyEx(renderer_, label->texture, nullptr, &target, -run.rotation, &centre,
                     SDL_FLIP_NONE);
    return;
  }
  // The corner and centre are already rounded, so the mirrored label covers the same pixels as the
  // upright one would.
  Copy(label->texture,
       {static_cast<float>(target.x), static_cast<float>(target.y), static_cast<float>(target.w),
        static_cast<float>(target.h)},
       -run.rotation, {static_cast<float>(centre.x), static_cast<float>(centre.y)});
}

void SdlTextCache::Copy(SDL_Texture* texture, const SDL_FRect& target, double clockwise,
                        SDL_FPoint centre) {
  if (!rowsRunUp_) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, clockwise, &centre, SDL_FLIP_NONE);
    return;
  }
  // Mirrored top to bottom: the rows, the turn and the point it turns about.
  SDL_FRect mirrored{target.x, static_cast<float>(screenHeight_) - target.y - target.h, target.w,
                     target.h};
  // A label 20 high at y 465 on a screen 600 high moves to 600 - 465 - 20 = 115, and a centre 5
  // below its top becomes 15. Mirroring also reverses the sense of a turn, hence the negated angle
  // below.
  SDL_FPoint about{centre.x, target.h - centre.y};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &mirrored, -clockwise, &about, SDL_FLIP_VERTICAL);
}

// With centre x 100, a label 40 wide laid out at 80 and a scale of 2, the left edge moves to 100 +
// (80 - 100) * 2 = 60 and the width becomes 80, so the centre stays put.
void SdlTextCache::DrawScaled(const Label& label, const TextRun& run, Vector2 laidOutAt,
                              Vector2 centre) {
  // The texture laid out at the label's own size, stretched about the rectangle's centre: the
  // same texture serves every frame of a scale animation.
  SDL_FRect target{centre.x + (laidOutAt.x - centre.x) * run.scale.x,
                   centre.y + (laidOutAt.y - centre.y) * run.scale.y,
                   static_cast<float>(label.width) * run.scale.x,
                   static_cast<float>(label.height) * run.scale.y};
  SDL_FPoint turnAbout{centre.x - target.x, centre.y - target.y};
  Copy(label.texture, target, -run.rotation, turnAbout);
}

void SdlTextCache::EndFrame() {
  const uint64_t ending = frame_++;
  // Past kMostKept, only what the frame just ended used is kept.
  auto stale = [&](uint64_t lastUsed, bool overfull) {
    // frame_ is already one ahead here, so an entry last used in frame 10 survives the end of
    // frame 129 (130 - 10 = 120) and goes at the end of frame 130.
    return frame_ - lastUsed > kKeepUnusedFrames || (overfull && lastUsed != ending);
  };
  // Taken before erasing, so that the shrinking map can't change the rule halfway through.
  const bool labelsOverfull = labels_.size() > kMostKept;
  std::erase_if(labels_, [&](auto& entry) {
    if (!stale(entry.second.lastDrawn, labelsOverfull)) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  const bool widthsOverfull = widths_.size() > kMostKept;
  std::erase_if(widths_, [&](auto& entry) { return stale(entry.second.lastUsed, widthsOverfull); });
}

}  // namespace engine
