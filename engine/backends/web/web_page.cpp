#include "engine/backends/web/web_page.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/window.h"

extern "C" {
// engine/backends/web/pawpath_web.js
void pawpath_web_first_frame();
void pawpath_web_listen_back(void (*onBack)(void*), void* user);
void pawpath_web_forget_back();
void pawpath_web_stage_insets(double* leftTopRightBottom);
void pawpath_web_listen_insets(void (*onChange)(void*), void* user);
void pawpath_web_forget_insets();
}

namespace engine {

namespace {

constexpr const char* kStage = "#stage";

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* page) {
  static_cast<WebPage*>(page)->FitToStage();
  return EM_FALSE;  // SDL listens too
}

void OnBack(void* engine) { static_cast<Engine*>(engine)->BackPressed(); }

void OnInsetsChanged(void* page) { static_cast<WebPage*>(page)->FitToStage(); }

// The part of a stage of width × height CSS pixels that the browser's insets leave clear, in the
// screen's pixels from the bottom left; nothing when they leave all of it.
std::optional<Rect> SafeAreaOfStage(double width, double height) {
  double inset[4] = {};  // left, top, right, bottom
  pawpath_web_stage_insets(inset);
  auto [left, top, right, bottom] = inset;
  if (left == 0 && top == 0 && right == 0 && bottom == 0) return std::nullopt;
  const double ratio = emscripten_get_device_pixel_ratio();
  auto pixels = [ratio](double css) { return static_cast<float>(css * ratio); };
  return Rect{pixels(left), pixels(bottom), pixels(std::max(0.0, width - left - right)),
              pixels(std::max(0.0, height - top - bottom))};
}

}  // namespace

WebPage::WebPage(Engine& engine, GameWindow& window) : engine_(engine), window_(window) {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  pawpath_web_listen_back(OnBack, &engine_);
  pawpath_web_listen_insets(OnInsetsChanged, this);
  FitToStage();
}

WebPage::~WebPage() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  pawpath_web_forget_back();
  pawpath_web_forget_insets();
  Screen::SetSafeAreaOverride(std::nullopt);
}

void WebPage::FitToStage() {
  double width = 0, height = 0;
  if (emscripten_get_element_css_size(kStage, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  // The window's size is in CSS pixels; SDL makes the canvas that times the pixel ratio.
  const int cssWidth = std::max(1, static_cast<int>(std::lround(width)));
  const int cssHeight = std::max(1, static_cast<int>(std::lround(height)));
  window_.Resize(cssWidth, cssHeight);
  // The browser's insets stand for the device's own safe area, as an override does.
  Screen::SetSafeAreaOverride(SafeAreaOfStage(cssWidth, cssHeight));
}

void WebPage::AfterFrame() {
  if (shown_ || window_.presentedFrames() == 0) return;
  shown_ = true;
  pawpath_web_first_frame();
}

}  // namespace engine
