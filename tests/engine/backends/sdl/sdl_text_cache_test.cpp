// Labels drawn through SDL2_ttf on a software renderer, so no display is needed.

#include "engine/backends/sdl/sdl_text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/window.h"
#include "tests/support/web_skip.h"

using namespace engine;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 400;

class SdlTextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PAWPATH_SKIP_ON_WEB("the page's fonts are not the system's font folder");
    TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    cache_.emplace(renderer_, WindowSettings{}.fontDir);
  }
  void TearDown() override {
    if (!cache_) return;
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  static TextRun Run(std::string text, float width) {
    TextRun run;
    run.text = std::move(text);
    run.rect = {0, 0, width, 60};
    run.pixelSize = 24;
    run.color = {1, 1, 1, 1};
    return run;
  }
  // One frame with only this label on a black screen.
  void DrawFrame(const TextRun& run) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    cache_->Draw(run, kHeight);
    cache_->EndFrame();
    SDL_RenderPresent(renderer_);
  }
  // The width of the columns that any lit pixel reaches, in pixels.
  int InkWidth() {
    int left = kWidth, right = -1;
    const auto* pixels = static_cast<const Uint8*>(surface_->pixels);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (pixels[y * surface_->pitch + x * 4] > 64) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return right < left ? 0 : right - left + 1;
  }

  int InkHeight() {
    int top = kHeight, bottom = -1;
    const auto* pixels = static_cast<const Uint8*>(surface_->pixels);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (pixels[y * surface_->pitch + x * 4] > 64) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    return bottom < top ? 0 : bottom - top + 1;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<SdlTextCache> cache_;
};

// A card's closing tween shrinks its label with it: every frame draws the one texture laid out
// at the label's own size, so the text shrinks whole instead of wrapping a few letters a line,
// and no frame makes a font or a texture of its own.
TEST_F(SdlTextCacheTest, AShrinkingLabelReusesItsOneTextureAndShrinksWithItsCard) {
  TextRun run;
  run.text = "Claim your gift";
  run.rect = {50, 150, 300, 100};
  run.pixelSize = 40;
  run.color = Color::white();
  DrawFrame(run);
  const int fullWidth = InkWidth();
  ASSERT_GT(fullWidth, 100);
  ASSERT_LE(fullWidth, 300);
  for (float scale = 0.95f; scale > 0.04f; scale -= 0.05f) {
    run.scale = {scale, scale};
    DrawFrame(run);
    EXPECT_LE(InkWidth(), fullWidth * scale + 2) << "scale " << scale;
  }
  EXPECT_EQ(cache_->labelsRendered(), 1u);
  EXPECT_EQ(cache_->fontsOpened(), 1);
}

// A coin count wider than its box keeps to one line, in a smaller font that fits, where other
// text wraps.
TEST_F(SdlTextCacheTest, AOneLineLabelShrinksToItsBoxInsteadOfWrapping) {
  TextRun wrapped = Run("10K.1 coins", 90);
  wrapped.pixelSize = 40;
  DrawFrame(wrapped);
  const int wrappedHeight = InkHeight();
  TextRun oneLine = wrapped;
  oneLine.oneLine = true;
  DrawFrame(oneLine);
  EXPECT_LE(InkWidth(), 92);
  EXPECT_GT(InkWidth(), 60);  // shrunk to fit, not to nothing
  EXPECT_LT(InkHeight(), wrappedHeight / 2 + 4) << "one line, where the wrapped text has two";
  TextRun fits = Run("10K", 300);
  fits.oneLine = true;
  DrawFrame(fits);
  const int fitsWidth = InkWidth();
  fits.oneLine = false;
  DrawFrame(fits);
  EXPECT_EQ(InkWidth(), fitsWidth) << "a label that fits keeps its size";
}

// A label drawn every frame is measured once for its font and size, whatever box it is drawn
// in; only another text or size is measured again.
TEST_F(SdlTextCacheTest, ATextIsMeasuredOncePerFontAndSizeNotEveryFrame) {
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  SdlTextCache texts(renderer_, WindowSettings{}.fontDir);
  for (int frame = 0; frame < 10; ++frame) {
    texts.Draw(Run("Little Wizard", 300), 300);
    texts.Draw(Run("Little Wizard", 40), 300);  // too narrow: wrapped, same measure
    texts.EndFrame();
  }
  EXPECT_EQ(texts.measurements(), 1u);
  TextRun bigger = Run("Little Wizard", 300);
  bigger.pixelSize = 48;
  texts.Draw(bigger, 300);
  texts.Draw(Run("Caped Hero", 300), 300);
  EXPECT_EQ(texts.measurements(), 3u);
}

// A label that cannot be rendered (SDL2_ttf renders no empty text, nor a texture past the
// renderer's size) is tried once and kept as such, not tried again on every frame that draws it.
TEST_F(SdlTextCacheTest, ALabelThatCannotBeRenderedIsNotTriedAgainEachFrame) {
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  SdlTextCache texts(renderer_, WindowSettings{}.fontDir);
  for (int frame = 0; frame < 5; ++frame) {
    texts.Draw(Run("", 300), 300);
    texts.EndFrame();
  }
  EXPECT_EQ(texts.measurements(), 1u);
  EXPECT_EQ(texts.keptLabels(), 1u);
}

// A label whose text changes every frame (a coin count-up) leaves no more behind than the
// frames it is kept for, and a frame of very many texts keeps no more than the cap after it.
TEST_F(SdlTextCacheTest, WhatIsKeptStaysBounded) {
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  SdlTextCache texts(renderer_, WindowSettings{}.fontDir);
  const int frames = static_cast<int>(SdlTextCache::kKeepUnusedFrames) * 3;
  for (int frame = 0; frame < frames; ++frame) {
    texts.Draw(Run(std::to_string(frame), 300), 300);
    texts.EndFrame();
  }
  EXPECT_LE(texts.keptMeasures(), SdlTextCache::kKeepUnusedFrames + 1);
  EXPECT_LE(texts.keptLabels(), SdlTextCache::kKeepUnusedFrames + 1);
  for (std::size_t i = 0; i < SdlTextCache::kMostKept + 100; ++i) {
    texts.Draw(Run("many " + std::to_string(i), 300), 300);
  }
  texts.EndFrame();
  texts.Draw(Run("next frame", 300), 300);
  texts.EndFrame();
  EXPECT_LE(texts.keptMeasures(), SdlTextCache::kMostKept);
  EXPECT_LE(texts.keptLabels(), SdlTextCache::kMostKept);
}

}  // namespace
