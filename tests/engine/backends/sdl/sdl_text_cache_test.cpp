#include "engine/backends/sdl/sdl_text_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/window.h"

using namespace engine;

namespace {

// A software renderer on a surface: text drawn with no display.
class SdlTextCacheTest : public ::testing::Test {
 protected:
  SdlTextCacheTest() {
    TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SdlTextCacheTest() override {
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

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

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
