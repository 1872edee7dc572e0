#include "engine/core/input.h"

#include <utility>

#include "engine/core/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/text_entry.h"

namespace engine {

InputModule::InputModule(FrameLoop& frame) {
  frame.Add(Phase::Input, [this] { Apply(); });
}

void InputModule::Apply() {
  down_ = up_ = false;
  // Two presses between frames are one: going back two screens at once is never meant.
  back_ = std::exchange(backQueued_, false);
  // Back while the player types takes the typing away, and goes back nowhere.
  if (back_ && TextEntry::Cancel()) back_ = false;
  for (const Event& e : std::exchange(events_, {})) {
    position_ = e.position;
    if (e.kind == EventKind::Down && !held_) {
      held_ = true;
      down_ = true;
    } else if (e.kind == EventKind::Up && held_) {
      held_ = false;
      up_ = true;
    }
  }
}

// ---- Facade ----

Vector3 Input::mousePosition() { return Vector3(ModuleOf<InputModule>().position()); }
bool Input::GetMouseButton(int button) { return button == 0 && ModuleOf<InputModule>().held(); }
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && ModuleOf<InputModule>().wentDown();
}
bool Input::GetMouseButtonUp(int button) { return button == 0 && ModuleOf<InputModule>().wentUp(); }
bool Input::GetBackButtonDown() { return ModuleOf<InputModule>().backDown(); }

}  // namespace engine
