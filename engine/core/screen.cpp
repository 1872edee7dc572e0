#include "engine/core/screen.h"

#include <algorithm>

#include "platform/engine/screen.h"

namespace engine {

void ScreenModule::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

int Screen::width() { return ModuleOf<ScreenModule>().width(); }
int Screen::height() { return ModuleOf<ScreenModule>().height(); }

}  // namespace engine
