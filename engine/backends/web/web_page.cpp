/*
 * Ties the game window to the browser page: it sizes the window to the stage element at the start
 * and on each resize, passes back presses to the engine, and reports the first presented frame
 * once. The callbacks hold bare pointers to this object and the engine, so the destructor takes
 * them back and the engine must outlive it.
 */
#include "engine/backends/web/web_page.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/engine/window.h"

extern "C" {
// engine/backends/web/pawpath_web.js
void pawpath_web_first_frame();
void pawpath_web_listen_back(void (*onBack)(void*), void* user);
void pawpath_web_forget_back();
}

namespace engine {

namespace {

constexpr const char* kStage = "#stage";

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* page) {
  static_cast<WebPage*>(page)->FitToStage();
  return EM_FALSE;  // SDL listens too
}

void OnBack(void* engine) { static_cast<Engine*>(engine)->BackPressed(); }

}  // namespace

WebPage::WebPage(Engine& engine, GameWindow& window) : engine_(engine), window_(window) {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  pawpath_web_listen_back(OnBack, &engine_);
  // The resize callback fires on changes, so the first fit is made by hand.
  FitToStage();
}

WebPage::~WebPage() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  pawpath_web_forget_back();
}

void WebPage::FitToStage() {
  double width = 0, height = 0;
  // If the stage can't be measured, the window keeps its size.
  if (emscripten_get_element_css_size(kStage, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  // The window's size is in CSS pixels; SDL makes the canvas that times the pixel ratio.
  window_.Resize(std::max(1, static_cast<int>(std::lround(width))),
                 std::max(1, static_cast<int>(std::lround(height))));
}

void WebPage::AfterFrame() {
  if (shown_ || window_.presentedFrames() == 0) return;
  shown_ = true;
  pawpath_web_first_frame();
}

}  // namespace engine
