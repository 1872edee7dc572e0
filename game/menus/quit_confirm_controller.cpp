/*
 * Hides the quit card at start and wires its two answers, keeping each listener's token so that
 * OnDestroy can take it off again.
 */
#include "game/menus/quit_confirm_controller.h"

#include "platform/files.h"

namespace game {

using namespace engine;

void QuitConfirmController::Start() {
  pnlQuit->SetActive(false);
  wired_.push_back({btnQuit, btnQuit->onClick.AddListener([] { Application::Quit(); })});
  // Captures the panel's reference, not this component.
  wired_.push_back({btnStay, btnStay->onClick.AddListener([panel = pnlQuit] {
                      if (panel) panel->SetActive(false);
                    })});
}

void QuitConfirmController::OnDestroy() {
  for (auto& [button, token] : wired_) {
    if (Button* b = button.get()) b->onClick.RemoveListener(token);
  }
  wired_.clear();
}

}  // namespace game
