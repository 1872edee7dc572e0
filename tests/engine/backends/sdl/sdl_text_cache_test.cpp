// Labels drawn through SDL2_ttf on a software renderer, so no display is needed.

#include "engine/backends/sdl/sdl_text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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

}  // namespace
